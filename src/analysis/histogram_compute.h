#pragma once
// The viewer tick's region computation: exact per-plane bin counts and the statistics fields
// of the record. Samples never change after loading, so the computer keeps its last result
// and recomputes only when the pixels, the image size, the colour flag or the source
// rectangle change; an unchanged tick only hands the kept figures back.

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/sample_statistics.h"
#include "imagefile/image_record.h"

namespace nivora {

inline constexpr std::uint32_t kLevelCount = 65536;

// The viewer's `histograms`: B (or mono), G, R, 65,536 counts each.
using HistogramArrays = std::array<std::vector<std::uint32_t>, 3>;
HistogramArrays MakeHistogramArrays();

struct HistogramTickInputs {
    const PixelBuffer* pixels = nullptr;  // B, G, R per pixel for colour
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    bool isColour = false;
    bool regionOn = false;
    // Inclusive image pixel coordinates of the region; used only while regionOn.
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::uint32_t bits = 8;  // the viewer's bit depth
    bool histogramOpen = false;
    // Which frame of a live source the samples are (a file's samples never change: 0). A
    // new frame may arrive in the same buffer, so the buffer alone does not tell.
    std::uint64_t frame = 0;
};

// Inclusive source rectangle of a tick: the region while it is on, else the whole image.
// Clipped to the image; empty (right < left) when nothing of it lies inside.
struct SourceRect {
    std::int32_t left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left || bottom < top; }
    bool operator==(const SourceRect&) const = default;
};
SourceRect TickSourceRect(const HistogramTickInputs& in);

// Exact counts of one rectangle of an interleaved buffer: tables[p][v] = number of samples of
// plane p with value v. The rows are split across cores inside the call when that pays.
// `planes` is 1 (monochrome) or 3 (B, G, R). Each table must hold 65,536 entries. `scratch`,
// when given, keeps the per-thread tables from one call to the next. `moments`, when given,
// receives the moments of each plane's table (planes entries), taken while the tables are
// summed instead of in a pass of their own.
void CountSamples(const std::uint16_t* pixels, std::uint32_t width, std::uint32_t planes,
                  const SourceRect& rect, std::uint32_t* const* tables,
                  std::vector<std::uint32_t>* scratch = nullptr, CountMoments* moments = nullptr);

// The tick's statistics from each plane's moments: index p for plane p, and for colour
// (planes 3) index 3 for the three planes together, whose moments add.
std::array<SampleStats, 4> StatsOfPlanes(const CountMoments* moments, std::uint32_t planes);

class HistogramComputer {
  public:
    HistogramComputer();

    // One tick: writes statMin/statMax/statMean/statStd of `record` (index 0 for a monochrome
    // image, 0 to 3 for a colour image), and while the histogram window is open refills the
    // first BinCountForBits(bits) entries of the arrays in use and leaves histogramPending 0.
    // Samples at or above that bin count are left out of the bins (they can only come from a
    // malformed file); they still count in the statistics.
    void Update(const HistogramTickInputs& in, HistogramArrays& histograms, ImageRecord& record,
                std::uint8_t& histogramPending);

    // Forget the kept result (the next Update recomputes and rewrites the arrays).
    void Invalidate();

    // Whether the kept result is the one `in` asks for (Update would not count again).
    bool Holds(const HistogramTickInputs& in) const;
    // Counts for `in` unless the kept result is already its; writes nothing outside the
    // computer, so it may run away from the window thread on a computer of its own.
    void Prepare(const HistogramTickInputs& in);

    // The exact counts and statistics of the last computation.
    const std::vector<std::uint32_t>& Counts(std::uint32_t plane) const { return counts_[plane]; }
    const std::array<SampleStats, 4>& Stats() const { return stats_; }
    // How many full passes over the pixels the computer has made (one per input change).
    std::uint64_t PassCount() const { return passes_; }

  private:
    struct Key {
        const std::uint16_t* data = nullptr;
        std::size_t size = 0;
        std::uint16_t width = 0, height = 0;
        bool isColour = false;
        SourceRect rect;
        std::uint64_t frame = 0;
        // A live frame is known by its number: the next frame may come in another buffer or
        // in this one, so the buffer tells nothing either way.
        bool operator==(const Key& o) const {
            return (frame != 0 ? frame == o.frame : data == o.data) && size == o.size &&
                   width == o.width && height == o.height && isColour == o.isColour &&
                   rect == o.rect;
        }
    };
    static Key KeyOf(const HistogramTickInputs& in);
    void Recompute(const Key& key);

    std::array<std::vector<std::uint32_t>, 3> counts_;
    std::vector<std::uint32_t> scratch_;
    std::array<SampleStats, 4> stats_{};
    Key key_{};
    bool valid_ = false;
    std::uint64_t generation_ = 0;  // bumps with every recompute
    std::uint64_t passes_ = 0;
    // What the caller's arrays hold from us, so an unchanged tick does not copy them again.
    const HistogramArrays* writtenTo_ = nullptr;
    std::uint64_t writtenGeneration_ = 0;
    std::uint32_t writtenBins_ = 0;
};

}  // namespace nivora
