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
    // Beyond the described kinds: read whole into memory (frame_import.h). A raw frame file
    // has no bytes that say so; it is a raw file because the user opened it as one.
    Png = 10,
    Pnm = 11,  // PGM or PPM
    Raw = 12,
};

// The record keeps the kind as its number (ImageRecord::fileKind); these name the numbers.
constexpr bool IsBmpKind(std::uint32_t fileKind) {
    return fileKind == static_cast<std::uint32_t>(ImageKind::Bmp);
}
constexpr bool IsTiffKind(std::uint32_t fileKind) {
    return fileKind == static_cast<std::uint32_t>(ImageKind::TiffLittleEndian) ||
           fileKind == static_cast<std::uint32_t>(ImageKind::TiffBigEndian);
}

constexpr bool IsFrameFileKind(std::uint32_t fileKind) {
    return fileKind == static_cast<std::uint32_t>(ImageKind::Png) ||
           fileKind == static_cast<std::uint32_t>(ImageKind::Pnm) ||
           fileKind == static_cast<std::uint32_t>(ImageKind::Raw);
}

// Where a viewer's samples come from (ImageRecord::dataKind): the display bitmap of a BMP
// (0), the TIFF copy (the TIFF's own kind, 2 or 3), or the sample file of 16-bit data (4).
inline constexpr std::uint32_t kSampleFileData = 4;
constexpr bool IsTiffCopyData(std::uint32_t dataKind) { return IsTiffKind(dataKind); }
constexpr bool IsSampleFileData(std::uint32_t dataKind) { return dataKind == kSampleFileData; }

// A TIFF's PhotometricInterpretation as the program reads it: monochrome (1, black is zero)
// or RGB (2); any other value is neither.
constexpr bool IsMonochromeTiff(std::uint32_t photometric) { return photometric == 1; }
constexpr bool IsRgbTiff(std::uint32_t photometric) { return photometric == 2; }

// True for the image kinds read by their bytes (BMP, TIFF, PNG, PGM/PPM). bitsPerSample: 8, except for a TIFF: the single
// BitsPerSample value of a monochrome file, the first of an RGB file, 8 for anything else.
bool DetectImageKind(const std::string& path, ImageKind& kind, std::uint32_t& bitsPerSample);

}  // namespace nivora
