#pragma once
// CProfileDlg: the H- or V-profile tool window of one viewer. It draws the samples the
// viewer's tick copied along its line, moves that line through the slot's shared position,
// shows a level cursor and exports the samples.
//
//   CProfileDlg::Open(viewer, ProfileDirection::Horizontal);   // "H-Profile"

#include <cstdint>
#include <string>

#include "analysis/profile_sampling.h"
#include "platform/ui/dialog.h"
#include "settings/hide_request_follower.h"

namespace nivora {

struct ViewerState;

class CProfileDlg : public ui::Dialog {
public:
    static constexpr int kTemplateId = 173;
    static constexpr int kGraphId = 1284;
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 100;

    static CProfileDlg* Open(ViewerState& viewer, ProfileDirection direction);
    CProfileDlg(ViewerState& viewer, ProfileDirection direction);

    std::uint32_t LevelCursor() const { return levelCursor_; }
    bool LevelCursorOn() const { return levelCursorOn_ != 0; }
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
    void OnContextMenu(ui::Point screen) override;
    void OnClose() override;
    void OnPaintSurface(int controlId, Raster& raster, const ui::Rect& exposed) override;

private:
    bool Horizontal() const { return direction_ == ProfileDirection::Horizontal; }
    std::uint32_t Depth() const;
    ProfileRegion RegionNow() const;
    std::uint16_t& Line();
    std::uint8_t& OpenFlag();
    std::uint8_t& CloseRequest();
    std::uint8_t& Refresh();
    std::uint8_t& LineUpdate();
    std::uint8_t& LineHideRequest();
    std::uint8_t& LineShown();
    std::uint32_t& Selection();
    bool CheckLevelText();
    bool CheckLineText();
    // Takes both typed entries (Enter or the Enter button); a refused one gets its text back.
    void ApplyEntries();
    void LevelStepUp();
    void Export();

    ViewerState& viewer_;
    ProfileDirection direction_;
    std::uint32_t levelCursor_ = 128;
    std::uint8_t levelCursorOn_ = 0;
    std::string levelText_, savedLevelText_;
    std::string lineText_, savedLineText_;
    std::uint32_t lastLevel_ = 0;
    std::uint16_t lastLine_ = 0;
    std::uint32_t lastDepth_ = 0;
    std::uint32_t shownChannel_ = 0;
    std::uint8_t keyStepArmed_ = 0;
    HideRequestFollower hide_;
    ui::Point contextPoint_;
    ui::Rect graph_;
};

}  // namespace nivora
