#pragma once
// A camera opened through Aravis: a frame source (its stream thread fills a newest-wins
// slot) and the camera's controls. Nothing of Aravis shows outside src/camera/.

#include <memory>
#include <optional>
#include <string>

#include "camera/camera_controls.h"
#include "camera/live_source.h"

namespace nivora {

struct CameraOpenOptions {
    std::string pixelFormat;         // empty: as the camera is set
    std::optional<double> exposure;  // microseconds
    std::optional<double> frameRate;
    bool fullSensor = false;  // the largest region the camera offers, from the origin
};

class CameraSource : public LiveSource, public CameraControls {
  public:
    // Milliseconds without a frame after which the source says it is silent.
    static constexpr int kSilentMilliseconds = 2000;
};

// Opens and starts the camera; nullptr with `error` set when it cannot be opened, its pixel
// format cannot be shown, or its stream cannot be started (the stream then stays closed).
std::unique_ptr<CameraSource> OpenCamera(const std::string& id, const CameraOpenOptions& options,
                                         std::string& error);

// Stops the acquisition of every camera still open (program exit, termination signals):
// the cameras stop sending before anything else is torn down.
void StopAllCameras();
// Cameras open now (their streams running or not), for tests.
int OpenCameraCount();

}  // namespace nivora
