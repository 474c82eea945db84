#pragma once
// An uncompressed 8-bit monochrome little-endian TIFF in one strip, for sizes too large to
// keep as fixture files.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace nivora::testing {

inline void WriteTiff8(const std::string& path, std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> b{'I', 'I'};
    auto u16 = [&](std::uint32_t v) {
        b.push_back(v & 0xFF);
        b.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
        u16(tag);
        u16(type);
        u32(1);
        if (type == 3) {
            u16(value);
            u16(0);
        } else {
            u32(value);
        }
    };
    const std::uint32_t entries = 9;
    const std::uint32_t data = 8 + 2 + entries * 12 + 4;
    u16(42);
    u32(8);
    u16(entries);
    entry(256, 4, width);
    entry(257, 4, height);
    entry(258, 3, 8);       // BitsPerSample
    entry(259, 3, 1);       // no compression
    entry(262, 3, 1);       // black is zero
    entry(273, 4, data);    // StripOffsets
    entry(277, 3, 1);       // SamplesPerPixel
    entry(278, 4, height);  // RowsPerStrip
    entry(279, 4, width * height);
    u32(0);
    b.resize(b.size() + std::size_t{width} * height, 0x40);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace nivora::testing
