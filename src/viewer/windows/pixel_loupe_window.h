#pragma once
// CPixelLoupe: the viewer's pixel loupe, a tool window that shows the pixels around the one
// under the mouse magnified, each with its sample value(s) at native depth, and the focus
// figure and saturation count of the region (or the image). It follows the mouse over its
// viewer like the statistics window's pixel readout; a click in it freezes it on the pixels
// shown, another click lets it follow again. The viewer opens it, and closes it when it
// closes itself.

#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/hide_request_follower.h"
#include "platform/ui/dialog.h"
#include "resources/pixel_loupe_ids.h"
#include "viewer/aids/loupe_layout.h"

namespace nivora {

class CDisplay;

class CPixelLoupe : public ui::Dialog {
  public:
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 100;

    // nullptr when the window could not be created.
    static CPixelLoupe* Open(CDisplay& viewer);
    explicit CPixelLoupe(CDisplay& viewer);

    std::int32_t GridSize() const { return n_; }
    bool Frozen() const { return frozen_; }
    Point Centre() const { return centre_; }
    // The loupe's picture as last painted (for tests).
    std::optional<LoupeLayout> CurrentLayout() const;

  protected:
    void OnInitDialog() override;
    void OnTimer(int id) override;
    void OnCommand(int id) override;
    void OnMouse(const ui::MouseEvent& event) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnPaintSurface(int controlId, Raster& raster, const ui::Rect& exposed) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    void Follow();
    // Sets the texts and repaints when what the loupe shows changed.
    void Refresh();

    CDisplay& viewer_;
    std::int32_t n_ = kDefaultLoupeSize;
    bool frozen_ = false;
    Point centre_{};
    std::string shownKey_;
    HideRequestFollower hide_;
};

}  // namespace nivora
