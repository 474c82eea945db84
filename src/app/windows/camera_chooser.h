#pragma once
// CCameraChooser: the "Open Camera" dialog. It lists the cameras Aravis finds (vendor,
// model, serial and interface of the one chosen) with a refresh, and ends with the id of the
// camera to open.

#include <optional>
#include <string>
#include <vector>

#include "camera/camera_list.h"
#include "platform/ui/dialog.h"

namespace nivora {

class CCameraChooser : public ui::Dialog {
  public:
    CCameraChooser();
    // The camera chosen, after RunModal returned kIdOk.
    const std::optional<std::string>& Chosen() const { return chosen_; }

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnSelChange(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;

  private:
    void Fill();
    void ShowDetails();
    void OpenChosen();

    std::vector<CameraInfo> cameras_;
    std::optional<std::string> chosen_;
};

// "Aravis Fake (1)  [Fake_1]": how the list names a camera.
std::string CameraListText(const CameraInfo& camera);

}  // namespace nivora
