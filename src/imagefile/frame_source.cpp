#include "imagefile/frame_source.h"

#include <algorithm>
#include <new>

#include "imagefile/image_kind.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/raw_frame_stack.h"
#include "imagefile/sample_alignment.h"
#include "imagefile/tiff_page_stack.h"
#include "platform/system/parallel_work.h"

namespace nivora {

std::unique_ptr<FrameSource> OpenFrameSource(const ImageRecord& record) {
    if (record.fileKind == static_cast<std::uint32_t>(ImageKind::Raw)) {
        std::unique_ptr<RawFrameStack> stack = RawFrameStack::Open(record);
        if (!stack || stack->FrameCount() < 2) return nullptr;
        return stack;
    }
    if (!IsTiffKind(record.fileKind)) return nullptr;
    std::unique_ptr<TiffPageStack> stack = TiffPageStack::Open(record.sourcePath, record);
    // A single page beside pages of another kind is still told of (the image info).
    if (!stack || (stack->FrameCount() < 2 && stack->LeftOut() == 0)) return nullptr;
    return stack;
}

bool FramePicture(const ImageRecord& record, const PixelBuffer& samples, DisplayImage& picture) {
    const std::size_t count = PixelCount(record);
    if (count == 0 || samples.size() < count) return false;
    // A sample of 16-bit data is the file's value divided by 2^(16 - valid bits), so its top
    // 8 valid bits are the file value's top 8 bits, as the display bitmap holds them.
    unsigned shift = 0;
    const bool low = record.binData == 1 && record.sampleAlignment == SampleAlignment::Low;
    if (low) shift = LowBitsDisplayShift(record.validBits);
    else if (record.binData == 1) shift = record.validBits > 8 ? record.validBits - 8 : 0;
    else if (record.bitsPerSample == 12) shift = 4;
    else if (record.bitsPerSample == 16) shift = 8;
    DisplayImage out;
    out.width = record.width;
    out.height = record.height;
    out.channels = record.isColour ? 3 : 1;
    out.stride = std::size_t{record.width} * out.channels;
    out.bottomUp = false;
    // The picture's own memory is used again when it has room: a live source makes one
    // picture a frame, many a second.
    out.bytes = std::move(picture.bytes);
    try {
        out.bytes.resize(count);
    } catch (const std::bad_alloc&) {
        picture.bytes = std::move(out.bytes);
        return false;
    }
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    system::ParallelForEach((count + kChunk - 1) / kChunk, system::kMemoryBoundLanes,
                            [&](std::size_t c, std::size_t) {
                                const std::size_t begin = c * kChunk;
                                const std::size_t n = std::min(count, begin + kChunk) - begin;
                                // Plain pointers: a byte store may alias the vectors
                                // themselves, which would keep the loop from vectorising.
                                const std::uint16_t* in = samples.data() + begin;
                                std::uint8_t* to = out.bytes.data() + begin;
                                if (low) {
                                    // Low-bit data that does not fit its choice shows white.
                                    for (std::size_t i = 0; i < n; ++i)
                                        to[i] = LowBitsDisplayValue(in[i], shift);
                                } else if (shift == 8) {
                                    for (std::size_t i = 0; i < n; ++i)
                                        to[i] = static_cast<std::uint8_t>(in[i] >> 8);
                                } else {
                                    for (std::size_t i = 0; i < n; ++i)
                                        to[i] = static_cast<std::uint8_t>(in[i] >> shift);
                                }
                            });
    picture = std::move(out);
    return true;
}

}  // namespace nivora
