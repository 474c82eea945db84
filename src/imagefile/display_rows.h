#pragma once
// The display picture as the decoders hand it over: blocks of whole rows, 3 bytes B, G, R
// per pixel, rows numbered top-down from 0. The sink lends the space for a block and the
// decoder writes the rows straight into it, so a 20-megapixel frame becomes its display
// bitmap a block at a time, without holding the frame and without copying rows. Blocks may
// come in any order; each row comes exactly once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system/parallel_work.h"

namespace nivora {

struct RowBlock {
    std::uint8_t* first = nullptr;  // row 0 of the block
    std::ptrdiff_t stride = 0;      // bytes from one row to the next (negative: bottom-up)
    std::uint8_t* Row(std::uint32_t r) const {
        return first + static_cast<std::ptrdiff_t>(r) * stride;
    }
};

class DisplayRowSink {
  public:
    virtual ~DisplayRowSink() = default;
    virtual bool Begin(std::uint32_t width, std::uint32_t height) = 0;
    // Space for count rows from firstRow on (3 x width bytes each), valid until Commit of the
    // same lane. Decoders work on a few threads at once, each with its own lane number
    // (below system::ParallelLanes(system::kMemoryBoundLanes), see
    // platform/system/parallel_work.h). A null first means the block is refused.
    virtual RowBlock Reserve(std::uint32_t firstRow, std::uint32_t count, std::size_t lane) = 0;
    virtual bool Commit(std::size_t lane) = 0;
};

// Keeps nothing: for callers that want only what decoding finds out.
class DiscardRows final : public DisplayRowSink {
  public:
    bool Begin(std::uint32_t width, std::uint32_t) override {
        width_ = width;
        blocks_.resize(system::ParallelLanes(system::kMemoryBoundLanes));
        return true;
    }
    RowBlock Reserve(std::uint32_t, std::uint32_t count, std::size_t lane) override {
        const std::size_t rowBytes = 3 * std::size_t{width_};
        blocks_[lane].resize(rowBytes * count);
        return {blocks_[lane].data(), static_cast<std::ptrdiff_t>(rowBytes)};
    }
    bool Commit(std::size_t) override { return true; }

  private:
    std::uint32_t width_ = 0;
    std::vector<std::vector<std::uint8_t>> blocks_;
};

// True when any of the pixels has unequal B, G, R.
inline bool AnyColourPixel(const std::uint8_t* bgr, std::size_t pixels) {
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < pixels; ++i, bgr += 3)
        differ |= static_cast<std::uint32_t>((bgr[0] ^ bgr[1]) | (bgr[0] ^ bgr[2]));
    return differ != 0;
}

}  // namespace nivora
