#pragma once
// CImageInfo: where the image file lies, its name, format, size and pixel count, the region
// while it is on and the display size. A right click on the file name copies the full path.
//
//   CImageInfo::Open(viewer, viewer.contextPoint);   // the viewer's "Image Info." command

#include <cstdint>

#include "dialogs/hide_request_follower.h"
#include "platform/ui/dialog.h"
#include "resources/image_info_ids.h"

namespace nivora {

struct ViewerState;
struct SlotSignals;

class CImageInfo : public ui::Dialog {
  public:
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 100;

    // Does nothing (nullptr) when the slot's image info window is open already.
    static CImageInfo* Open(ViewerState& viewer, ui::Point openingPoint);
    CImageInfo(ViewerState& viewer, ui::Point openingPoint);

  protected:
    void OnInitDialog() override;
    void OnTimer(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnContextMenu(ui::Point screen) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    void RefreshLines();

    ViewerState& viewer_;
    // The slot's flags outlive the viewer, so the window can still clear them when it is
    // destroyed after its viewer.
    SlotSignals& signals_;
    ui::Point openingPoint_;
    HideRequestFollower hide_;
};

}  // namespace nivora
