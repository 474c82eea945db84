#pragma once
// CCameraWindow: the "Camera" window of a live viewer. Each setting shows the camera's value
// and range; "Set" (or Enter in its field) asks the camera, and a refusal is shown in a
// message box while the field goes back to the value the camera kept. The window shares the
// viewer's live source, so the camera outlives whichever of the two goes first, and it closes
// itself on its own timer once the viewer has stopped the source.

#include <memory>
#include <string>

#include "camera/camera_controls.h"
#include "platform/ui/dialog.h"
#include "viewer/live_view.h"

namespace nivora {

class CCameraWindow : public ui::Dialog {
  public:
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 100;

    // The window of this source, brought to the front when it is open already; nullptr when
    // the source has no settings or the window could not be made.
    static CCameraWindow* Open(std::shared_ptr<LiveView> live);
    static CCameraWindow* Of(const LiveView& live);

    // Reads every value and range from the camera again.
    void Refresh();
    // The Set of one row, with the field's text (for tests and the button alike).
    void SetFromField(CameraSetting setting);

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnTimer(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    CCameraWindow(std::shared_ptr<LiveView> live, CameraControls& controls);
    void Report(const std::string& message);

    std::shared_ptr<LiveView> live_;
    CameraControls& controls_;
};

}  // namespace nivora
