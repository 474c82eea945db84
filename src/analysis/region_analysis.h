#pragma once
// The viewer tick's region computation, keeping the window thread's share of a tick short: a
// region small enough is counted in the tick as before; a larger one is counted on a
// background thread while the window goes on, and its figures are taken at the first tick
// after they are ready. Until then the figures of the last region counted stay, so the
// statistics fields and the bin arrays always belong to one region (never half old, half
// new), and a region dragged over a huge frame gives the newest region's figures whenever a
// count finishes.

#include <cstdint>
#include <memory>

#include "analysis/histogram_compute.h"
#include "analysis/latest_request.h"

namespace nivora {

class RegionAnalysis {
  public:
    // Samples (all planes) a region may have to be counted inside the tick: a few
    // milliseconds on one core.
    static constexpr std::uint64_t kTickSamples = 8'000'000;

    explicit RegionAnalysis(
        std::unique_ptr<BackgroundRunner> runner = std::make_unique<ThreadRunner>(),
        std::uint64_t tickSamples = kTickSamples);
    ~RegionAnalysis();

    // As HistogramComputer::Update for the region counted last; asks for `in` to be counted
    // when it is not. Before any region was counted, nothing is written. True when the
    // figures written are a background count taken at this call: nothing else tells the
    // windows showing them that they changed.
    bool Update(const HistogramTickInputs& in, HistogramArrays& histograms, ImageRecord& record,
                std::uint8_t& histogramPending);

    // The figures written belong to `in`.
    bool Shows(const HistogramTickInputs& in) const;
    // A count is running in the background.
    bool Busy() const { return work_.Busy(); }
    // A background count has finished: the next Update takes its figures.
    bool Finished() const { return work_.Finished(); }
    // Waits for a running count and drops it; called before the samples are freed.
    void Stop() { work_.Stop(); }
    // The samples changed in place (another frame of the same size): nothing counted so far
    // belongs to them. As after construction, nothing is written until they are counted.
    void Forget();

  private:
    struct Request {
        HistogramTickInputs in;
        std::uint64_t order = 0;  // when it was asked; not part of what is counted
        bool operator==(const Request& other) const;
    };
    using Counted = std::unique_ptr<HistogramComputer>;

    std::unique_ptr<BackgroundRunner> runner_;
    std::uint64_t tickSamples_;
    Counted shown_;
    HistogramTickInputs shownInputs_{};
    std::uint64_t shownOrder_ = 0;  // 0: nothing counted yet
    std::uint64_t asked_ = 0;
    LatestRequest<Request, Counted> work_;
};

}  // namespace nivora
