#pragma once
// What a file is, judged by its first bytes, as the import sees it.

#include <cstdint>
#include <string>

namespace nivora {

enum class ImageKind : std::uint32_t {
    Unreadable = 0,
    Bmp = 1,
    TiffLittleEndian = 2,
    TiffBigEndian = 3,
    Other = 9,
};

// True for the three image kinds. bitsPerSample: 8, except for a TIFF: the single
// BitsPerSample value of a monochrome file, the first of an RGB file, 8 for anything else.
bool DetectImageKind(const std::string& path, ImageKind& kind, std::uint32_t& bitsPerSample);

}  // namespace nivora
