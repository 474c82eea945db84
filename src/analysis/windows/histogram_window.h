#pragma once
// CHistogram: the histogram tool window of one viewer. It only formats and draws what the
// viewer's tick computed into the shared arrays and record; its controls move the level
// cursor, switch binning and the channel, and export the counts.
//
//   CHistogram::Open(viewer);   // the viewer's "Histogram" command (histogramOpen is 0)

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"
#include "settings/hide_request_follower.h"

namespace nivora {

struct ViewerState;

class CHistogram : public ui::Dialog {
public:
    static constexpr int kTemplateId = 166;
    static constexpr int kGraphId = 1165;
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 50;

    // Creates and shows the window; nullptr when it could not be created.
    static CHistogram* Open(ViewerState& viewer);
    explicit CHistogram(ViewerState& viewer);

    std::uint32_t LevelCursor() const { return levelCursor_; }
    bool LevelCursorOn() const { return levelCursorOn_ != 0; }
    std::uint32_t ShownChannel() const { return shownChannel_; }
    std::uint32_t FullScale() const { return fullScale_; }

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnFocus(int id, bool gained) override;
    void OnTimer(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnMouse(const ui::MouseEvent& event) override;
    void OnContextMenu(ui::Point screen) override;
    void OnClose() override;
    void OnPaintSurface(int controlId, Raster& raster, const ui::Rect& exposed) override;

private:
    std::uint32_t Depth() const;
    // The check of the typed level; shows the value-range dialog for a new refusal.
    bool CheckLevelText();
    void RefreshTexts();
    void UpdateChannelButton();
    void Export();
    void CloseWindow();

    ViewerState& viewer_;
    std::uint32_t levelCursor_ = 128;
    std::uint8_t levelCursorOn_ = 0;
    std::uint8_t editing_ = 0;
    std::string levelText_, savedLevelText_;
    std::uint32_t shownChannel_ = 0;
    std::uint32_t lastDepth_ = 0;
    std::uint32_t fullScale_ = 100, stepCount_ = 100;
    std::uint32_t frequency_ = 0, lastFrequency_ = 0, lastSelection_ = 0;
    std::uint32_t lastLevel_ = 0;
    std::uint8_t keyStepArmed_ = 0;
    HideRequestFollower hide_;
    ui::Point contextPoint_;
};

}  // namespace nivora
