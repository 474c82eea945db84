/*
 * Has Aravis search for devices, copies what it tells about each into strings of our own, and
 * builds captions from them.
 */
#include "camera/camera_list.h"

#include <arv.h>

#include <cstdlib>
#include <cstring>

namespace nivora {
namespace {

// Constructing a std::string from a null pointer is undefined, so a missing text becomes an empty
// one.
std::string Text(const char* s) { return s ? s : ""; }

}  // namespace

void EnableFakeCameraIfAsked() {
    const char* fake = std::getenv("NIVORA_FAKE_CAMERA");
    if (fake != nullptr && std::strcmp(fake, "1") == 0) arv_enable_interface("Fake");
}

std::vector<CameraInfo> ListCameras() {
    // This has to come before the update, or the search would run without the fake interface.
    EnableFakeCameraIfAsked();
    arv_update_device_list();
    std::vector<CameraInfo> cameras;
    const unsigned n = arv_get_n_devices();
    for (unsigned i = 0; i < n; ++i) {
        cameras.push_back({Text(arv_get_device_id(i)), Text(arv_get_device_vendor(i)),
                           Text(arv_get_device_model(i)), Text(arv_get_device_serial_nbr(i)),
                           Text(arv_get_device_protocol(i))});
    }
    return cameras;
}

std::string CameraTitle(const CameraInfo& info) {
    std::string title = info.vendor;
    if (!info.model.empty()) title += (title.empty() ? "" : " ") + info.model;
    if (!info.serial.empty()) title += " (" + info.serial + ")";
    // The id stands in when vendor, model and serial are all empty.
    return title.empty() ? info.id : title;
}

}  // namespace nivora
