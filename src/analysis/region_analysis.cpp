/*
 * Counts a small region within the tick, hands a larger one to background work, and writes out the
 * figures of the count last kept. The kept count, its inputs and its order number are replaced
 * together, so the figures written match one set of inputs. Order numbers come from a counter that
 * only rises, which shows whether a finished background count is older than the one kept.
 */
#include "analysis/region_analysis.h"

namespace nivora {
namespace {

std::uint64_t SamplesToCount(const HistogramTickInputs& in) {
    const SourceRect r = TickSourceRect(in);
    if (r.Empty()) return 0;
    return std::uint64_t(r.right - r.left + 1) * std::uint64_t(r.bottom - r.top + 1) *
           (in.isColour ? 3 : 1);
}

}  // namespace

// Lets LatestRequest see that a repeated request is already running, so asking again at each tick
// does not queue it twice. The order is left out because it differs every time.
bool RegionAnalysis::Request::operator==(const Request& other) const {
    const std::uint16_t* a = in.pixels ? in.pixels->data() : nullptr;
    const std::uint16_t* b = other.in.pixels ? other.in.pixels->data() : nullptr;
    // A live frame is known by its number, a file's samples by their buffer.
    return (in.frame != 0 || a == b) && in.frame == other.in.frame &&
           in.width == other.in.width && in.height == other.in.height &&
           in.isColour == other.in.isColour && TickSourceRect(in) == TickSourceRect(other.in);
}

RegionAnalysis::RegionAnalysis(std::unique_ptr<BackgroundRunner> runner, std::uint64_t tickSamples)
    : runner_(std::move(runner)),
      tickSamples_(tickSamples),
      shown_(std::make_unique<HistogramComputer>()),
      work_(*runner_, [](const Request& request) {
          // The work fills a computer of its own, so shown_ stays usable on the window thread
          // meanwhile.
          auto counted = std::make_unique<HistogramComputer>();
          counted->Prepare(request.in);
          return counted;
      }) {}

RegionAnalysis::~RegionAnalysis() { work_.Stop(); }

// The running count is stopped first, so its result cannot be taken later. asked_ keeps its value,
// so later counts still get higher orders.
void RegionAnalysis::Forget() {
    work_.Stop();
    shown_ = std::make_unique<HistogramComputer>();
    shownInputs_ = {};
    shownOrder_ = 0;
}

bool RegionAnalysis::Shows(const HistogramTickInputs& in) const {
    return shownOrder_ != 0 && shown_->Holds(in);
}

bool RegionAnalysis::Update(const HistogramTickInputs& in, HistogramArrays& histograms,
                            ImageRecord& record, std::uint8_t& histogramPending) {
    // A finished count is taken unless something asked later is shown, or what is shown is
    // already what the tick wants.
    bool taken = false;
    if (auto ready = work_.Take()) {
        // If a large region got order 1 and a small one was then counted in the tick as order 2,
        // the late result is dropped, since 1 is not above 2.
        if (ready->request.order > shownOrder_ && !Shows(in)) {
            shown_ = std::move(ready->result);
            shownInputs_ = ready->request.in;
            shownOrder_ = ready->request.order;
            taken = true;
        }
    }
    // Checked again after the take, because the result just taken may belong to an earlier region
    // than this tick's.
    if (!Shows(in)) {
        if (SamplesToCount(in) <= tickSamples_) {
            shown_->Prepare(in);
            shownInputs_ = in;
            shownOrder_ = ++asked_;
        } else {
            work_.Ask(Request{in, ++asked_});
        }
    }
    if (shownOrder_ == 0) return false;
    // Region and samples come from the kept count, which may lag behind the tick; only the window
    // state and bit depth are current.
    HistogramTickInputs counted = shownInputs_;
    counted.histogramOpen = in.histogramOpen;
    counted.bits = in.bits;
    shown_->Update(counted, histograms, record, histogramPending);
    return taken;
}

}  // namespace nivora
