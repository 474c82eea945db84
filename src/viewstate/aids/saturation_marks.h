#pragma once
// Saturated and empty pixels marked over the canvas picture: a pixel whose sample (for
// colour, any channel's) is at the top of the valid range paints red, one at 0 paints blue.
// The marks come from the samples at native depth, not from the 8-bit picture, so a
// contrast stretch that whitens many levels does not mark them. Where the display size
// shrinks the picture, a canvas pixel is marked when any source pixel it averages is, so
// one clipped pixel stays visible at any size.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/draw/raster.h"
#include "viewstate/region.h"

namespace nivora {

inline constexpr Rgb kSaturatedColour{255, 0, 0};
inline constexpr Rgb kEmptyColour{0, 0, 255};

// The top of the valid range of samples `validDepth` bits deep: 2^validDepth - 1 (255 for
// 8-bit data, 4095 for 12 valid bits). Depths outside 1..16 are taken as 16.
std::uint16_t SaturationTop(std::uint32_t validDepth);

// A viewer's samples as the aids read them: rows top-down, one sample per pixel (mono) or
// B, G, R.
struct SampleFrame {
    std::span<const std::uint16_t> pixels;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool isColour = false;
    // The buffer holds width x height pixels.
    bool Valid() const;
    // The region's corners (in either order) cut to the image, or the whole image without a
    // region: inclusive bounds, left > right or top > bottom when nothing is left.
    void Bounds(const Region* region, std::int32_t& l, std::int32_t& t, std::int32_t& r,
                std::int32_t& b) const;
};

enum : std::uint8_t {
    kMarkNone = 0,
    kMarkTop = 1,   // red
    kMarkZero = 2,  // blue, unless the pixel is red too
};

// Pixels of the region (corners in either order, cut to the image) or of the whole image
// at the top of the valid range and at 0, as the marks count them.
struct SaturationCount {
    std::uint64_t top = 0;
    std::uint64_t zero = 0;
    std::uint64_t pixels = 0;
};
SaturationCount CountSaturation(const SampleFrame& frame, std::uint16_t top,
                                const Region* region = nullptr);

// For each target index [t0, t1) of an axis drawn `targetLength` long from `sourceLength`
// source indexes: the source indexes a mark reads, as the halftone stretch reads them (the
// one under the centre where it enlarges, every one it averages where it shrinks).
struct MarkSpan {
    std::int32_t first = 0;
    std::int32_t count = 0;
};
std::vector<MarkSpan> MarkSpans(std::int64_t sourceLength, std::int64_t targetLength,
                                std::int64_t t0, std::int64_t t1);

// The marks of one viewer. Set gives it the samples (kept by reference: the viewer owns
// them and calls Set again when they change); Paint draws the marks of the picture stretched
// from source (0, 0, sw, sh) onto canvas (0, 0, tw, th), inside `target`. The marked pixels
// are found once per frame, as runs along each row, so a repaint costs what the runs it shows
// cost, not a pass over the frame: few for a well-exposed frame, at any display size.
class SaturationMarks {
  public:
    void Set(const SampleFrame& frame, std::uint16_t top);
    void Paint(std::int32_t sw, std::int32_t sh, std::int32_t tw, std::int32_t th,
               Raster& target) const;
    // Runs found so far (0 before the first paint).
    std::size_t RunCount() const { return runs_.size(); }

  private:
    // Columns first..last of one row, all of one mark.
    struct Run {
        std::uint16_t first = 0;
        std::uint16_t last = 0;
        std::uint8_t mark = kMarkNone;
    };
    void Find() const;

    SampleFrame frame_;
    std::uint16_t top_ = 255;
    mutable bool found_ = false;
    mutable std::vector<std::uint32_t> rowStart_;  // height + 1 offsets into runs_
    mutable std::vector<Run> runs_;
};

}  // namespace nivora
