/*
 * Counts the saturation and focus figures of one region or of the whole frame, and keeps the last
 * result taken for display. Each Update first collects a finished count, then asks for another if
 * the figures held belong to other inputs.
 */
#include "analysis/aid_figures.h"

#include "viewstate/aids/focus_measure.h"

namespace nivora {

AidFigures CountAidFigures(const AidFigureInputs& in) {
    AidFigures figures;
    if (in.pixels == nullptr) return figures;
    const SampleFrame frame{*in.pixels, in.width, in.height, in.isColour};
    const Region* region = in.regionOn ? &in.region : nullptr;
    figures.saturation = CountSaturation(frame, in.top, region);
    figures.focus = FocusMeasure(frame, region);
    return figures;
}

AidFigureAnalysis::AidFigureAnalysis(std::unique_ptr<BackgroundRunner> runner)
    : runner_(std::move(runner)), work_(*runner_, CountAidFigures) {}

AidFigureAnalysis::~AidFigureAnalysis() { work_.Stop(); }

bool AidFigureAnalysis::Update(const AidFigureInputs& in) {
    bool taken = false;
    if (auto ready = work_.Take()) {
        shown_ = ready->result;
        shownInputs_ = ready->request;
        taken = true;
    }
    // Checked after the take, so a result that has just arrived for these inputs is not counted
    // again.
    if (!Shows(in)) work_.Ask(in);
    return taken;
}

}  // namespace nivora
