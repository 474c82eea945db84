#pragma once
// CHistogram: the histogram tool window of one viewer. It only formats and draws what the
// viewer's tick computed into the shared arrays and record; its controls move the level
// cursor, switch binning and the channel, and export the counts.
//
//   CHistogram::Open(viewer);   // the viewer's "Histogram" command (histogramOpen is 0)

#include <cstdint>

#include "analysis/windows/level_cursor_window.h"
#include "resources/histogram_ids.h"

namespace nivora {

struct ViewerState;

class CHistogram : public LevelCursorWindow {
  public:
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 50;

    // Creates and shows the window; nullptr when it could not be created.
    static CHistogram* Open(ViewerState& viewer);
    explicit CHistogram(ViewerState& viewer);

    std::uint32_t ShownChannel() const { return shownChannel_; }
    std::uint32_t FullScale() const { return fullScale_; }

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnFocus(int id, bool gained) override;
    void OnTimer(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnMouse(const ui::MouseEvent& event) override;
    void OnClose() override;
    void OnPaintSurface(int controlId, Raster& raster, const ui::Rect& exposed) override;

  private:
    void RefreshTexts();
    void UpdateChannelButton();
    void Export();
    void CloseWindow();

    std::uint8_t editing_ = 0;
    std::uint32_t fullScale_ = 100, stepCount_ = 100;
    std::uint32_t frequency_ = 0, lastFrequency_ = 0, lastSelection_ = 0;
};

}  // namespace nivora
