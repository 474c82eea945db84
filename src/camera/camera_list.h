#pragma once
// The cameras Aravis finds, as the program lists them. With NIVORA_FAKE_CAMERA=1 in the
// environment Aravis's in-process fake camera is listed too (demos and tests).

#include <string>
#include <vector>

namespace nivora {

struct CameraInfo {
    std::string id;  // what Aravis opens it by
    std::string vendor;
    std::string model;
    std::string serial;
    std::string interfaceName;  // "GigEVision", "USB3Vision", "Fake"
};

// Looks for cameras again (this may take a moment on a network) and lists them.
std::vector<CameraInfo> ListCameras();

// "Aravis Fake (1)": vendor, model and serial, for captions and lists.
std::string CameraTitle(const CameraInfo& info);

// The fake camera's interface is enabled when the environment asks for it; called by
// ListCameras and before a camera is opened by id.
void EnableFakeCameraIfAsked();

}  // namespace nivora
