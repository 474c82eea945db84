#pragma once
// CCameraWindow: the "Camera" window of a live viewer. Each setting shows the camera's value
// and range; "Set" (or Enter in its field) asks the camera, and a refusal is shown in a
// message box while the field goes back to the value the camera kept.

#include <string>

#include "camera/camera_controls.h"
#include "platform/ui/dialog.h"

namespace nivora {

class CCameraWindow : public ui::Dialog {
  public:
    // `self` is cleared when the window goes, so its owner never holds a dangling pointer.
    static CCameraWindow* Open(CameraControls& controls, const std::string& cameraName,
                               CCameraWindow** self);

    // Reads every value and range from the camera again.
    void Refresh();
    // The Set of one row, with the field's text (for tests and the button alike).
    void SetFromField(CameraSetting setting);

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    CCameraWindow(CameraControls& controls, std::string title, CCameraWindow** self);
    void Report(const std::string& message);

    CameraControls& controls_;
    std::string title_;
    CCameraWindow** self_;
};

}  // namespace nivora
