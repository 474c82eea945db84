#pragma once
// The TIFF tag and field-type numbers the reader and the writer use, by name.

#include <cstdint>

namespace nivora::tiff {

// Unscoped on purpose: the numbers come off the file as plain 16-bit values and are switched
// on as such.
enum Tag : std::uint16_t {
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kPhotometric = 262,
    kFillOrder = 266,
    kStripOffsets = 273,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kStripByteCounts = 279,
    kXResolution = 282,
    kYResolution = 283,
    kPlanarConfiguration = 284,
    kPredictor = 317,
    kResolutionUnit = 296,
    kColorMap = 320,
    kTileWidth = 322,
    kTileLength = 323,
    kTileOffsets = 324,
    kTileByteCounts = 325,
    kExtraSamples = 338,
    kSampleFormat = 339,
};

enum Type : std::uint16_t {
    kByte = 1,
    kAscii = 2,
    kShort = 3,
    kLong = 4,
    kRational = 5,
    kSByte = 6,
    kUndefined = 7,
    kSShort = 8,
    kSLong = 9,
    kSRational = 10,
    kFloat = 11,
    kDouble = 12,
    kLong8 = 16,  // BigTIFF
    kSLong8 = 17,
    kIfd8 = 18,
};

// Values of the tags above that the readers and the writer name.
inline constexpr std::uint16_t kNoCompression = 1;
inline constexpr std::uint16_t kJpegCompression = 7;
inline constexpr std::uint16_t kYCbCr = 6;
inline constexpr std::uint16_t kNoPredictor = 1;
inline constexpr std::uint16_t kHorizontalPredictor = 2;
inline constexpr std::uint16_t kMinIsBlack = 1;
inline constexpr std::uint16_t kRgb = 2;
inline constexpr std::uint16_t kSeparated = 5;  // CMYK
inline constexpr std::uint16_t kChunky = 1;
inline constexpr std::uint16_t kPlanar = 2;
inline constexpr std::uint16_t kUnsignedInteger = 1;

// Bytes per value of a field type; 0 for a type the standard does not define.
constexpr std::uint32_t TypeSize(std::uint16_t type) {
    switch (type) {
        case kByte:
        case kAscii:
        case kSByte:
        case kUndefined: return 1;
        case kShort:
        case kSShort: return 2;
        case kLong:
        case kSLong:
        case kFloat: return 4;
        case kRational:
        case kSRational:
        case kDouble:
        case kLong8:
        case kSLong8:
        case kIfd8: return 8;
        default: return 0;
    }
}

}  // namespace nivora::tiff
