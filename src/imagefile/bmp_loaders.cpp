/*
 * Copies a 24-bit BMP into the viewer's 16-bit sample buffer, block by block, turning bottom-up
 * files over on the way. The caller sizes the buffer beforehand; failure is silent and leaves the
 * buffer as it was if it comes before the first block.
 */
#include "imagefile/bmp_loaders.h"

#include "imagefile/bmp_format.h"
#include "imagefile/pixel_plan.h"

namespace nivora {
namespace {

// Both loaders walk the 24-bit rows of the display bitmap; they differ in what they keep.
void Load(const std::string& path, PixelBuffer& buffer, std::uint32_t width, std::uint32_t height,
          bool colour) {
    // Also keeps the division below from dividing by zero.
    if (width == 0 || height == 0) return;
    const std::size_t perPixel = colour ? 3 : 1;
    // Dividing avoids a product that could overflow: 921,600 samples in colour at width 640 give
    // 480 rows, just enough for height 480.
    if (buffer.size() / perPixel / width < height) return;
    auto source = FileSource::Open(path);
    if (!source) return;
    BmpHeaders headers;
    if (ReadBmpHeaders(*source, headers) != ReadStatus::Ok) return;

    // Follows from the width passed in, not the header's, so a width other than the file's would
    // misplace the rows.
    const std::size_t rowBytes = BmpRowBytes(24, width);
    const std::size_t rowSamples = perPixel * width;
    ForEachRowBlock(
        *source, headers.file.bfOffBits, rowBytes, height,
        [&](const std::uint8_t* rows, std::uint32_t first, std::uint32_t count, std::size_t) {
            for (std::uint32_t r = 0; r < count; ++r) {
                const std::uint32_t fileRow = first + r;
                // In a bottom-up file of 480 rows, file row 0 lands in buffer row 479.
                const std::size_t row = headers.topDown ? fileRow : height - 1 - fileRow;
                const std::uint8_t* src = rows + r * rowBytes;
                std::uint16_t* dst = buffer.data() + row * rowSamples;
                if (colour) {
                    // Samples are widened without scaling: 255 stays 255.
                    for (std::size_t i = 0; i < rowSamples; ++i) dst[i] = src[i];
                } else {
                    for (std::uint32_t x = 0; x < width; ++x) dst[x] = src[3 * x];
                }
            }
        });
}

}  // namespace

void LoadBmpColour(const std::string& path, PixelBuffer& buffer, std::uint32_t width,
                   std::uint32_t height) {
    Load(path, buffer, width, height, true);
}

void LoadBmpMono(const std::string& path, PixelBuffer& buffer, std::uint32_t width,
                 std::uint32_t height) {
    Load(path, buffer, width, height, false);
}

}  // namespace nivora
