// The main window's cameras: "Open Camera..." and a camera named on the command line. A
// camera takes the lowest free slot as an imported file would, and counts among the eight.

#include <memory>

#include "app/windows/camera_chooser.h"
#include "app/windows/img_import.h"
#include "camera/camera_source.h"
#include "camera/frame_decode.h"
#include "imagefile/conversion_messages.h"
#include "viewer/live_frame.h"
#include "viewer/windows/display_window.h"

namespace nivora {

// Returns without a word when the chooser is cancelled, or ends with OK but has no camera chosen.
void CImgImport::OpenCameraChooser() {
    CCameraChooser chooser;
    if (chooser.RunModal(this) != ui::kIdOk || !chooser.Chosen()) return;
    OpenCameraViewer(*chooser.Chosen());
}

// Checks run from the slot to the zoom before a window is made. The camera is held by a
// unique_ptr, so each early return after the open also closes it.
bool CImgImport::OpenCameraViewer(const std::string& id) {
    const std::string shown = id.empty() ? std::string("(first found)") : id;
    const int slot = FindFreeSlot(control_.WorkFolder());
    if (slot < 0) {
        const ErrorLines lines = TooManyImagesLines();
        ShowErrorBox(kImportErrorSuffix, "", lines.top, lines.bottom);
        return false;
    }
    std::string error;
    // Empty options keep the format, region and rates the camera already has. On success its
    // stream is already running.
    std::unique_ptr<CameraSource> camera = OpenCamera(id, {}, error);
    if (!camera) {
        ShowErrorBox(kImportErrorSuffix, "", "Camera: " + shown, error);
        return false;
    }
    // The record must be sized before a frame has been taken, so the facts come from the camera's
    // settings.
    const CameraSettings settings = camera->ReadSettings();
    Frame facts;
    if (!DescribeFrame(settings.pixelFormat,
                       static_cast<std::uint32_t>(settings.Of(CameraSetting::Width).value),
                       static_cast<std::uint32_t>(settings.Of(CameraSetting::Height).value),
                       facts)) {
        ShowErrorBox(kImportErrorSuffix, "", "Camera: " + shown,
                     UnsupportedFormatMessage(settings.pixelFormat));
        return false;
    }
    ImageRecord record;
    if (!LiveRecordOf(facts, static_cast<std::uint8_t>(slot), camera->Name(),
                      control_.Settings().IMG_SIZE, record)) {
        ShowErrorBox(kImportErrorSuffix, "", "Camera: " + shown, "The camera's image is too large.");
        return false;
    }
    // False is passed on with no box shown here.
    if (!ZoomFits(record, record.displayRatio)) return false;
    // The same slot number picks both the slot and its relayout request, so they must stay paired.
    // Ownership of the camera moves into the LiveView, so it can't be used here afterwards, even
    // if null comes back.
    ProcessSignals& s = Signals();
    return CDisplay::OpenLive(record, s.slots[std::size_t(slot)], s.relayoutRequest[std::size_t(slot)],
                              control_.Settings(), control_.SettingsFilePath(),
                              std::make_unique<LiveView>(std::move(camera)), BlankFrame(facts)) !=
           nullptr;
}

}  // namespace nivora
