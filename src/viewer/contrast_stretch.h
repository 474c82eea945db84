#pragma once
// The viewer's contrast view: the canvas picture made again from the full-depth samples,
// stretched so that the lowest sample of the image (or of the region, when one is set)
// shows black and the highest white. Frames that use a small part of their range, such as
// 12-bit data stored in the low bits of 16, then show their detail. Only the canvas's own
// 8-bit copy changes: samples, work files and every analysis stay as they are.

#include <cstdint>
#include <optional>
#include <span>

#include "viewer/canvas_render.h"
#include "viewstate/region.h"

namespace nivora {

struct SampleRange {
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    friend bool operator==(const SampleRange&, const SampleRange&) = default;
};

// Lowest and highest sample over every channel of the whole image, or of the region (its
// corners in either order, cut to the image) when region is given. nullopt when the buffer
// does not hold width x height pixels or the region lies outside the image.
std::optional<SampleRange> StretchRange(std::span<const std::uint16_t> pixels, int width,
                                        int height, bool isColour, const Region* region = nullptr);

// The 8-bit value a sample shows in the stretched picture: range.low and below black,
// range.high and above white, linear and rounded in between. A range of one value has
// nothing to stretch; callers keep the plain picture then.
std::uint8_t StretchedValue(std::uint16_t sample, SampleRange range);

// Writes the stretched picture over the canvas copy `image`, which must be the display
// bitmap of these samples (same size; B, G, R per pixel, either row order). False, with
// the picture untouched, when the sizes differ or the range holds one value.
bool StretchDisplayImage(std::span<const std::uint16_t> pixels, int width, int height,
                         bool isColour, SampleRange range, DisplayImage& image);

enum class ContrastRepaint {
    None,     // the picture already shows what is wanted
    Stretch,  // stretch the canvas picture with the range given
    Plain,    // put the display bitmap back as it is
};

struct ContrastStep {
    ContrastRepaint repaint = ContrastRepaint::None;
    SampleRange range;  // for Stretch
};

// The contrast item of one viewer: off when the viewer starts. It remembers what the
// picture shows, so the samples are scanned again only when the item, the region switch or
// the region changed, and the picture is rewritten only when the range did.
class ContrastView {
  public:
    bool On() const { return on_; }
    void Toggle() { on_ = !on_; }

    // What the canvas must do now. The caller does it and, when a stretch could not be
    // done, says so with StretchFailed (the picture is then taken as plain).
    ContrastStep Update(std::span<const std::uint16_t> pixels, int width, int height, bool isColour,
                        bool regionOn, const Region& region);
    void StretchFailed() { shown_.reset(); }
    // The canvas took the plain picture of other samples (another frame): the stretch, when
    // on, is found anew.
    void Forget() {
        seen_.reset();
        shown_.reset();
    }

  private:
    struct Inputs {
        bool on = false;
        bool regionOn = false;
        Region region;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    bool on_ = false;
    std::optional<Inputs> seen_;
    std::optional<SampleRange> shown_;  // nullopt: the plain picture
};

}  // namespace nivora
