// A live viewer of Aravis's in-process fake camera at 16 bits: frozen with its region on, the
// statistics window's figures are those numpy computes from the region image the viewer
// saves; running again, newer frames come; closed, the camera goes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "camera/camera_source.h"
#include "camera/frame_decode.h"
#include "resources/display_ids.h"
#include "resources/statistics_ids.h"
#include "viewer/live_frame.h"
#include "viewer_fixture.h"

namespace nivora::viewer_test {
namespace {

using namespace display_ids;

// The camera runs in real time: the virtual clock is moved on while its frames come.
bool WaitFor(harness::Harness& h, const std::function<bool()>& done) {
    // The deadline runs on the real steady clock, because virtual time moves here whether or not
    // the camera delivers anything. After ten real seconds without success the caller gets false.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        // The virtual clock moves one live step before the condition is asked, so the viewer has
        // had its chance to take a frame that came during the sleep.
        h.Clock().Advance(CDisplay::kLiveMilliseconds);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Runs the command through the shell and returns what it wrote to standard output. If the pipe
// can't be opened the result is empty, and so it is when a Python assertion fails before the
// print; either way the comparison with the window's figures fails.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

TEST_F(ViewerTest, FrozenFakeCameraFrameMeasuresAsNumpyMeasuresItsSavedRegion) {
    ::setenv("NIVORA_FAKE_CAMERA", "1", 1);
    CameraOpenOptions options;
    options.pixelFormat = "Mono16";
    std::string error;
    std::unique_ptr<CameraSource> camera = OpenCamera("Fake_1", options, error);
    ASSERT_TRUE(camera) << error;
    const CameraSettings cs = camera->ReadSettings();
    Frame facts;
    // The settings read from the camera describe its frames before one has come; the record and
    // the blank first frame are both made from these facts, so they agree in size and format.
    ASSERT_TRUE(DescribeFrame(cs.pixelFormat, std::uint32_t(cs.Of(CameraSetting::Width).value),
                              std::uint32_t(cs.Of(CameraSetting::Height).value), facts));
    ImageRecord record;
    ASSERT_TRUE(LiveRecordOf(facts, 0, camera->Name(), "0.5", record));
    // Ownership of the camera is handed over here, so its settings and name are read beforehand.
    CDisplay* v = CDisplay::OpenLive(record, Slot(), Signals().relayoutRequest[0], settings,
                                     settingsPath, std::make_unique<LiveView>(std::move(camera)),
                                     BlankFrame(facts));
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(WaitFor(h, [&] { return v->ShownFrame() >= 2; }));

    h.User().AnswerPopupMenu(kCmdStatistics);
    harness::ContextMenu(*v, v->ClientToScreen({0, 0}));
    ui::Dialog* stats = harness::FindWindow(statistics_ids::kTemplate);
    ASSERT_NE(stats, nullptr);
    harness::Click(*stats, statistics_ids::kRegion);
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    harness::PressKey(*v, ui::key::kSpace);
    ASSERT_TRUE(v->Frozen());
    const std::uint64_t frozen = v->ShownFrame();
    // Three ticks pass while frozen: the frame number must not move.
    h.Clock().Advance(CDisplay::kTickMilliseconds * 3);
    EXPECT_EQ(v->ShownFrame(), frozen);

    const std::string saved = (dir / "region.tif").string();
    h.User().AnswerSaveFile(saved);
    h.User().LetModalEndByItself();
    v->RunCommand(kCmdSaveRegionImage);
    // The standard deviation divides by n, not n - 1. The fields are separated by single spaces
    // and print ends the line, which is the layout the string below is built in.
    const std::string oracle = Output(
        "/usr/bin/python3 -c \"import sys, numpy as np, tifffile; a = tifffile.imread(sys.argv[1]);"
        " assert a.dtype == np.uint16; s = int(a.astype(np.int64).sum()); n = a.size;"
        " m = s / n; d = float(np.sqrt(((a.astype(np.float64) - m) ** 2).mean()));"
        " print(a.max(), a.min(), '%.3f' % m, '%.3f' % d, a.shape[1], a.shape[0])\" '" +
        saved + "'");
    // Right and bottom belong to the region, hence the + 1: columns 0 to 19 are 20 wide.
    const std::string shown = stats->GetItemText(statistics_ids::kMax) + " " +
                              stats->GetItemText(statistics_ids::kMin) + " " +
                              stats->GetItemText(statistics_ids::kMean) + " " +
                              stats->GetItemText(statistics_ids::kStd) + " " +
                              std::to_string(v->regionRect.right - v->regionRect.left + 1) + " " +
                              std::to_string(v->regionRect.bottom - v->regionRect.top + 1) + "\n";
    EXPECT_EQ(shown, oracle);
    // An 8-bit reading could not exceed 255, so agreement on reduced samples would not pass.
    EXPECT_GT(std::atoi(stats->GetItemText(statistics_ids::kMax).c_str()), 255);  // 16 bits

    harness::PressKey(*v, ui::key::kSpace);
    // Strictly greater, since the frozen frame itself would satisfy an equal number.
    ASSERT_TRUE(WaitFor(h, [&] { return v->ShownFrame() > frozen; }));

    v->CloseViewer();
    h.Clock().Advance(CDisplay::kTickMilliseconds * 3);
    EXPECT_EQ(OpenCameraCount(), 0);
}

}  // namespace
}  // namespace nivora::viewer_test
