/*
 * Saves a region image as TIFF or BMP after checking that depth and sample count fit.
 */
#include "imagefile/image_save.h"

#include "imagefile/bmp_writer.h"
#include "imagefile/checked_alloc.h"

namespace nivora {
namespace {

bool IsSavedDepth(std::uint32_t bits) {
    return bits == 8 || bits == 10 || bits == 12 || bits == 14 || bits == 16;
}

}  // namespace

bool SaveImage(const SaveImageHeader& header, const SaveImageData& data, const std::string& path) {
    if (!IsSavedDepth(header.bitsPerSample)) return false;
    // Counted in 64 bits: a colour image of 65535 by 65535 has about 12.9 billion samples, more
    // than 32 bits hold. Surplus samples are allowed and cut off below.
    const std::uint64_t count = std::uint64_t{data.width} * data.height * (data.isColour ? 3 : 1);
    if (count == 0 || data.samples.size() < count) return false;
    const std::span<const std::uint16_t> samples(data.samples.data(),
                                                 static_cast<std::size_t>(count));

    if (data.asTiff == 1)
        return WriteTiff(path, samples, header, header.bitsPerSample == 8 ? 8 : 16);

    // BMP: down to 8 bits on a copy; the caller's samples stay as they are.
    const std::uint32_t shift = header.bitsPerSample - 8;
    HeapArray<std::uint16_t> scaled;
    // The shift is 4 for 12 bits, so 4095 becomes 255; it cannot wrap below 0, since IsSavedDepth
    // lets only 8 and more through.
    if (shift != 0) {
        if (!scaled.Allocate(samples.size())) return false;
        for (std::size_t i = 0; i < samples.size(); ++i)
            scaled[i] = static_cast<std::uint16_t>(samples[i] >> shift);
    }
    const std::span<const std::uint16_t> out = shift != 0 ? scaled.span() : samples;
    return data.isColour ? WriteBmp24(path, out, data.width, data.height)
                         : WriteBmp8(path, out, data.width, data.height);
}

}  // namespace nivora
