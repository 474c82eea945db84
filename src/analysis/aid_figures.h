#pragma once
// The figures of the viewing aids (saturated pixels and the focus figure of the region or
// the image), counted the way the region statistics are: on a background thread, so a
// 20-megapixel region never holds up the window, and taken at the first tick after they are
// ready. The figures shown always belong to one input; until the first count they are absent.

#include <cstdint>
#include <memory>
#include <optional>

#include "analysis/latest_request.h"
#include "imagefile/image_record.h"
#include "viewstate/aids/saturation_marks.h"
#include "viewstate/region.h"

namespace nivora {

struct AidFigureInputs {
    const PixelBuffer* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool isColour = false;
    bool regionOn = false;
    Region region;
    std::uint16_t top = 255;
    // Which frame of a live source the samples are (0 for a file's): a new frame comes in
    // the same buffer.
    std::uint64_t frame = 0;
    friend bool operator==(const AidFigureInputs&, const AidFigureInputs&) = default;
};

struct AidFigures {
    SaturationCount saturation;
    std::optional<double> focus;
};

// The figures of one input, computed on the calling thread (the background work's body).
AidFigures CountAidFigures(const AidFigureInputs& in);

class AidFigureAnalysis {
  public:
    explicit AidFigureAnalysis(
        std::unique_ptr<BackgroundRunner> runner = std::make_unique<ThreadRunner>());
    ~AidFigureAnalysis();

    // Takes figures that are ready and asks for `in` when the figures shown are not its. True
    // when figures were taken at this call.
    bool Update(const AidFigureInputs& in);
    const std::optional<AidFigures>& Figures() const { return shown_; }
    // The figures shown belong to `in`.
    bool Shows(const AidFigureInputs& in) const { return shown_ && shownInputs_ == in; }
    // Waits for a running count and drops it; called before the samples are freed.
    void Stop() { work_.Stop(); }
    // A count is running or finished and not yet taken; Finished: the next Update takes it.
    bool Busy() const { return work_.Busy(); }
    bool Finished() const { return work_.Finished(); }

  private:
    std::unique_ptr<BackgroundRunner> runner_;
    std::optional<AidFigures> shown_;
    AidFigureInputs shownInputs_{};
    LatestRequest<AidFigureInputs, AidFigures> work_;
};

}  // namespace nivora
