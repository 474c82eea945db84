#pragma once
// CProfileDlg: the H- or V-profile tool window of one viewer. It draws the samples the
// viewer's tick copied along its line, moves that line through the slot's shared position,
// shows a level cursor and exports the samples.
//
//   CProfileDlg::Open(viewer, ProfileDirection::Horizontal);   // "H-Profile"

#include <cstdint>
#include <string>

#include "analysis/profile_sampling.h"
#include "analysis/windows/level_cursor_window.h"
#include "resources/profile_ids.h"

namespace nivora {

struct ViewerState;

class CProfileDlg : public LevelCursorWindow {
  public:
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 100;

    static CProfileDlg* Open(ViewerState& viewer, ProfileDirection direction);
    CProfileDlg(ViewerState& viewer, ProfileDirection direction);

    ProfileDirection Direction() const { return direction_; }
    // The graph control as laid out, W x H in client pixels; its surface is one row taller
    // so that the row under the frame shows.
    ui::Rect GraphRect() const { return graph_; }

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
    bool Horizontal() const { return direction_ == ProfileDirection::Horizontal; }
    ProfileRegion RegionNow() const;
    std::uint16_t& Line();
    std::uint8_t& OpenFlag();
    std::uint8_t& CloseRequest();
    std::uint8_t& Refresh();
    std::uint8_t& LineUpdate();
    std::uint8_t& LineHideRequest();
    std::uint8_t& LineShown();
    std::uint32_t& Selection();
    bool CheckLineText();
    // Takes both typed entries (Enter or the Enter button); a refused one gets its text back.
    void ApplyEntries();
    void LevelStepUp();
    void Export();

    ProfileDirection direction_;
    std::string lineText_, savedLineText_;
    std::uint16_t lastLine_ = 0;
    ui::Rect graph_;
};

}  // namespace nivora
