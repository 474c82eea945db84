/*
 * Gathers decoded rows into an in-memory picture while a second sink may receive the same rows.
 * Begin sizes the picture and the lanes. Reserve lends space for a run of rows, taken from the
 * next sink, the picture itself or the lane's own buffer, and Commit copies the filled rows into
 * place before forwarding the call. Each lane remembers its run, so Commit needs only the lane
 * number.
 */
#include "imagefile/display_image_sink.h"

#include <cstring>
#include <new>

#include "imagefile/checked_alloc.h"
#include "platform/system/parallel_work.h"

namespace nivora {

KeepDisplayRows::KeepDisplayRows(std::uint32_t channels, DisplayRowSink* next)
    : channels_(channels == 1 ? 1 : 3), next_(next) {}

bool KeepDisplayRows::Begin(std::uint32_t width, std::uint32_t height) {
    image_ = DisplayImage{};
    std::size_t bytes = 0;
    if (!CheckedProduct(width, height, channels_, bytes) || bytes > AllocationLimitBytes())
        return false;
    try {
        image_.bytes.assign(bytes, 0);  // a decoder may leave pixels the file does not hold
    } catch (const std::bad_alloc&) {
        return false;
    }
    image_.width = static_cast<std::int32_t>(width);
    image_.height = static_cast<std::int32_t>(height);
    image_.stride = std::size_t{width} * channels_;
    image_.bottomUp = false;
    image_.channels = channels_;
    // Fresh lanes hold no block, so a Commit without a Reserve is refused.
    lanes_.assign(system::ParallelLanes(system::kMemoryBoundLanes), Lane{});
    return next_ == nullptr || next_->Begin(width, height);
}

RowBlock KeepDisplayRows::Reserve(std::uint32_t firstRow, std::uint32_t count, std::size_t lane) {
    if (lane >= lanes_.size() || count == 0 || firstRow >= std::uint32_t(image_.height) ||
        count > std::uint32_t(image_.height) - firstRow)
        return {};
    Lane& l = lanes_[lane];
    l.first = firstRow;
    l.count = count;
    if (next_ != nullptr) {
        // If the next sink refuses, its empty block is kept and Commit then returns false.
        l.block = next_->Reserve(firstRow, count, lane);
    } else if (channels_ == 3) {
        // Nothing to pass on: the rows go straight into the picture.
        l.block = {image_.bytes.data() + firstRow * image_.stride,
                   static_cast<std::ptrdiff_t>(image_.stride)};
    } else {
        // The caller always writes 3 bytes per pixel, even when the picture keeps one.
        const std::size_t rowBytes = 3 * std::size_t{static_cast<std::uint32_t>(image_.width)};
        l.own.resize(rowBytes * count);
        l.block = {l.own.data(), static_cast<std::ptrdiff_t>(rowBytes)};
    }
    return l.block;
}

bool KeepDisplayRows::Commit(std::size_t lane) {
    if (lane >= lanes_.size() || lanes_[lane].block.first == nullptr) return false;
    Lane& l = lanes_[lane];
    const auto w = static_cast<std::size_t>(image_.width);
    for (std::uint32_t r = 0; r < l.count; ++r) {
        const std::uint8_t* in = l.block.Row(r);
        std::uint8_t* out = image_.bytes.data() + (l.first + r) * image_.stride;
        // Rows reserved directly in the picture are already in place.
        if (in == out) continue;
        if (channels_ == 3) {
            std::memcpy(out, in, 3 * w);
        } else {
            for (std::size_t x = 0; x < w; ++x) out[x] = in[3 * x];
        }
    }
    // Clearing the block makes a second Commit without a new Reserve fail.
    l.block = {};
    return next_ == nullptr || next_->Commit(lane);
}

}  // namespace nivora
