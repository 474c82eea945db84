/*
 * Fills the canvas picture either from a bitmap already in memory or from the record's BMP file.
 * TakeDisplayImage picks the source and calls LoadDisplayImage when the kept bitmap does not
 * match. The loader checks header, sizes and file length before it allocates, and builds the
 * result in a local image, so a failure leaves the caller's picture alone.
 */
#include "viewer/display_image_load.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <new>

#include "imagefile/checked_alloc.h"
#include "imagefile/work_files_in_background.h"

namespace nivora {
namespace {

// Assembles little-endian bytes whatever the host order. Each byte is widened first, so the shift
// by 24 cannot reach a sign bit.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

// The display limit is 22,000 pixels a side; anything much beyond is not a display bitmap.
constexpr std::int64_t kMaxSide = 65535;

}  // namespace

bool LoadDisplayImage(const std::string& path, DisplayImage& image) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unsigned char h[54];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    if (h[0] != 'B' || h[1] != 'M') return false;
    const std::uint32_t offBits = U32(h + 10);
    const std::int64_t width = static_cast<std::int32_t>(U32(h + 18));
    // Read as signed, then held in 64 bits, so that negating the lowest 32-bit value cannot
    // overflow.
    const std::int64_t signedHeight = static_cast<std::int32_t>(U32(h + 22));
    const std::uint16_t bitCount = U16(h + 28);
    const std::uint32_t compression = U32(h + 30);
    const std::int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (bitCount != 24 || compression != 0) return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (offBits < sizeof h) return false;

    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    const std::size_t stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    std::size_t bytes = 0;
    if (!CheckedProduct(stride, static_cast<std::uint64_t>(height), 1, bytes)) return false;
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    if (fileSize < std::uint64_t{offBits} + bytes) return false;
    if (bytes > AllocationLimitBytes()) return false;

    DisplayImage loaded;
    try {
        loaded.bytes.resize(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    in.seekg(offBits);
    if (!in.read(reinterpret_cast<char*>(loaded.bytes.data()), static_cast<std::streamsize>(bytes)))
        return false;
    loaded.width = static_cast<std::int32_t>(width);
    loaded.height = static_cast<std::int32_t>(height);
    loaded.stride = stride;
    loaded.bottomUp = signedHeight > 0;
    image = std::move(loaded);
    return true;
}

bool TakeDisplayImage(const ImageRecord& record, DisplayImage& kept, DisplayImage& image) {
    const std::uint32_t channels = record.isColour ? 3 : 1;
    const bool fits = kept.HasBitmap() && kept.width == record.width &&
                      kept.height == record.height && kept.channels == channels;
    // The kept bitmap is given up in every case, even when it does not fit or the load then fails.
    DisplayImage taken = std::move(kept);
    kept = DisplayImage{};
    // The wait must precede the load, which reads this same path.
    if (!fits) WorkFilesInBackground::OfProgram().WaitFor(record.displayBitmapPath);
    if (!fits && !LoadDisplayImage(record.displayBitmapPath, taken)) return false;
    if (channels == 1) ToOneChannel(taken);
    image = std::move(taken);
    return true;
}

}  // namespace nivora
