#pragma once
// Hand-made BMP and TIFF files for the tests, built byte by byte so that each one can carry
// exactly the fault it is about; plus a scratch folder and file helpers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nivora::test {

using Bytes = std::vector<std::uint8_t>;

// A value that the TIFF builder replaces with the offset of the pixel data; kPixelOffset + k
// (k below kPixelOffsetSpan) with that offset + k.
inline constexpr std::uint32_t kPixelOffset = 0xFF000000u;
inline constexpr std::uint32_t kPixelOffsetSpan = 0x10000u;

struct TiffEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;  // 1 BYTE, 3 SHORT, 4 LONG, 5 RATIONAL (two values per count)
    std::vector<std::uint32_t> values;
    std::uint32_t count = 0;  // 0: derived from values
};

// "II"/"MM", 42, the directory at 8, out-of-line values after it, then the pixels.
Bytes BuildTiff(bool bigEndian, const std::vector<TiffEntry>& entries, const Bytes& pixels);

// The usual uncompressed single-strip TIFF: bits holds one value (monochrome) or three.
Bytes SimpleTiff(bool bigEndian, std::uint32_t width, std::uint32_t height,
                 const std::vector<std::uint32_t>& bits, std::uint16_t photometric,
                 const Bytes& pixels, std::uint16_t compression = 1);

// 16-bit samples as the file stores them.
Bytes Pack16(const std::vector<std::uint16_t>& values, bool bigEndian);

struct BmpSpec {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t infoSize = 40;         // 108/124 for the larger headers (zero-filled)
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB entries; written for 8 bits
    Bytes pixels;                        // the stored rows, padding included
    std::uint32_t clrUsed = 256;         // biClrUsed; the palette holds as many (256 for 0)
};
Bytes BuildBmp(const BmpSpec& spec);

// 24-bit rows, bottom-up, from top-down B, G, R samples.
Bytes Bmp24Rows(const std::vector<std::uint8_t>& bgrTopDown, std::uint32_t width,
                std::uint32_t height);

class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    std::string Path(const std::string& name) const { return (root_ / name).string(); }

  private:
    std::filesystem::path root_;
};

void WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
std::uint16_t Le16(const Bytes& b, std::size_t at);
std::uint32_t Le32(const Bytes& b, std::size_t at);

}  // namespace nivora::test
