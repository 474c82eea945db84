// A viewer of a live source, driven by a scripted source on the virtual clock: the newest
// frame reaches the canvas, the tick measures the frame the canvas shows, Freeze, a source
// that ends, a frame of a new size, the Camera window and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/analysis/manual_runner.h"
#include "core/camera/scripted_live_source.h"
#include "resources/camera_ids.h"
#include "resources/display_ids.h"
#include "resources/statistics_ids.h"
#include "viewer/live_frame.h"
#include "viewer/windows/camera_window.h"
#include "viewer_fixture.h"

namespace nivora::viewer_test {
namespace {

using namespace display_ids;
using testing_support::RampFrame;
using testing_support::ScriptedLiveSource;

// Opens viewers on a ScriptedLiveSource. A test pushes frames by hand and then advances the
// virtual clock; nothing pushed is expected on the canvas until the clock moves, so the order of
// Push and Advance decides which frames the viewer gets to see.
class LiveViewerTest : public ViewerTest {
  protected:
    // Not owned: the viewer's LiveView holds the source, so this pointer is good only while that
    // viewer lives. Each OpenLive points it at the new source.
    ScriptedLiveSource* source = nullptr;

    CDisplay* OpenLive(std::uint32_t width = 40, std::uint32_t height = 30) {
        auto owned = std::make_unique<ScriptedLiveSource>();
        source = owned.get();
        // The value is 100 in a range of 10 to 1000, the figures the Camera window test reads
        // back. Gain is not set here, and that test expects its box to be disabled.
        source->settings.values[int(CameraSetting::Exposure)] = {true, 100, 10, 1000};
        source->settings.pixelFormat = "Mono16";
        source->settings.pixelFormats = {"Mono8", "Mono16"};
        // Frame number 0 gives the record and the blank image their size and format, so a pushed
        // frame numbered 1 or more counts as newer.
        const Frame facts = RampFrame(0, width, height, 0);
        ImageRecord record;
        EXPECT_TRUE(LiveRecordOf(facts, 0, owned->Name(), "1.00", record));
        CDisplay* v = CDisplay::OpenLive(record, Slot(), Signals().relayoutRequest[0], settings,
                                         settingsPath, std::make_unique<LiveView>(std::move(owned)),
                                         BlankFrame(facts));
        EXPECT_NE(v, nullptr);
        h.Clock().Advance(200);
        return v;
    }
    // Puts a copy in the slot, so the test keeps its own frame to compare with the viewer's
    // pixels.
    void Push(const Frame& f) { source->slot.Put(Frame(f)); }

    // The assertion needs a void function, and its failure leaves just this helper; the calling
    // test runs on.
    void OpenStatistics(CDisplay& v) {
        h.User().AnswerPopupMenu(kCmdStatistics);
        harness::ContextMenu(v, v.ClientToScreen({0, 0}));
        ASSERT_NE(harness::FindWindow(statistics_ids::kTemplate), nullptr);
    }
};

// The result of max_element is dereferenced unchecked, so the frame must have samples.
std::uint16_t MaxOf(const Frame& f) { return *std::max_element(f.samples.begin(), f.samples.end()); }
// The sum starts from 0.0, which makes accumulate add in double; starting from 0 would add in int.
double MeanOf(const Frame& f) {
    return std::accumulate(f.samples.begin(), f.samples.end(), 0.0) / double(f.samples.size());
}

TEST_F(LiveViewerTest, NewestFrameReachesTheCanvasAndTheTickMeasuresTheFrameShown) {
    CDisplay* v = OpenLive();
    OpenStatistics(*v);
    ui::Dialog* stats = harness::FindWindow(statistics_ids::kTemplate);
    EXPECT_EQ(v->ShownFrame(), 0u);

    const Frame f1 = RampFrame(1, 40, 30, 1000), f2 = RampFrame(2, 40, 30, 2000),
                f3 = RampFrame(3, 40, 30, 3000);
    // Three frames go in without the clock moving. The viewer takes the newest, and the two it
    // never showed are the "2 dropped" of the title.
    Push(f1);
    Push(f2);
    Push(f3);
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    EXPECT_EQ(v->ShownFrame(), 3u);
    EXPECT_EQ(v->pixels, f3.samples);
    EXPECT_EQ(v->MeasuredFrame(), 3u);
    EXPECT_EQ(v->record.statMax[0], MaxOf(f3));
    EXPECT_DOUBLE_EQ(v->record.statMean[0], MeanOf(f3));
    // The record is checked after the first tick, the statistics window's text after a further
    // one.
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    EXPECT_EQ(stats->GetItemText(statistics_ids::kMax), std::to_string(MaxOf(f3)));
    EXPECT_NE(v->GetTitle().find("Scripted Camera (7)"), std::string::npos) << v->GetTitle();
    EXPECT_NE(v->GetTitle().find("  Mono16  "), std::string::npos) << v->GetTitle();
    EXPECT_NE(v->GetTitle().find("  2 dropped"), std::string::npos) << v->GetTitle();

    // The canvas shows each frame's top byte (16 valid bits).
    const ui::Image shot = harness::GrabItem(*v, kCanvas);
    ASSERT_GE(shot.width, 40);
    // The ramp's first sample is 3000, and 3000 >> 8 is 11.
    EXPECT_EQ(shot.rgb[0], std::uint8_t(3000 >> 8));

    // Frames between two ticks: the one measured is the one on the canvas at the tick.
    for (std::uint64_t n = 4; n <= 9; ++n) {
        Push(RampFrame(n, 40, 30, std::uint32_t(1000 * n)));
        h.Clock().Advance(CDisplay::kLiveMilliseconds * 2);
    }
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    EXPECT_EQ(v->ShownFrame(), 9u);
    EXPECT_EQ(v->MeasuredFrame(), 9u);
    EXPECT_EQ(v->record.statMax[0], MaxOf(RampFrame(9, 40, 30, 9000)));
}

// A frame too large to count in the tick is counted on the workers; the canvas keeps it until
// its figures are taken, so the figures are written while their frame is the one shown.
TEST_F(LiveViewerTest, FrameCountedInTheBackgroundStaysOnTheCanvasUntilItsFiguresAreTaken) {
    CDisplay* v = OpenLive();
    auto owned = std::make_unique<testing_support::ManualRunner>();
    testing_support::ManualRunner& runner = *owned;
    v->UseRegionAnalysisForTesting(std::move(owned), 100);  // 1,200 samples: the background
    OpenStatistics(*v);
    const Frame f1 = RampFrame(1, 40, 30, 1000), f2 = RampFrame(2, 40, 30, 2000);
    Push(f1);
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    // Started means a count is waiting for Finish, so the measured frame is still the blank one,
    // number 0.
    ASSERT_TRUE(runner.Started());
    EXPECT_EQ(v->MeasuredFrame(), 0u);
    Push(f2);
    h.Clock().Advance(CDisplay::kLiveMilliseconds * 4);
    EXPECT_EQ(v->ShownFrame(), 1u);  // held while counted
    EXPECT_EQ(v->pixels, f1.samples);

    // Finish ends the count, but the viewer takes the figures when its clock next moves, so a live
    // step must follow before they are checked.
    runner.Finish();
    h.Clock().Advance(CDisplay::kLiveMilliseconds);
    EXPECT_EQ(v->MeasuredFrame(), 1u);
    EXPECT_EQ(v->record.statMax[0], MaxOf(f1));
    EXPECT_DOUBLE_EQ(v->record.statMean[0], MeanOf(f1));
    h.Clock().Advance(CDisplay::kLiveMilliseconds);
    EXPECT_EQ(v->ShownFrame(), 2u);  // and runs on once they are
    EXPECT_EQ(v->record.statMax[0], MaxOf(f1));  // the old figures until f2 is counted
}

// The saturation count of the viewing aids follows the frame the same way.
TEST_F(LiveViewerTest, SaturationCountBelongsToTheFrameOnTheCanvas) {
    CDisplay* v = OpenLive();
    auto owned = std::make_unique<testing_support::ManualRunner>();
    testing_support::ManualRunner& runner = *owned;
    v->UseAidFiguresForTesting(std::move(owned));
    v->RunCommand(kCmdShowSaturation);
    Frame f1 = RampFrame(1, 40, 30, 1000), f2 = RampFrame(2, 40, 30, 1000);
    // Seven saturated samples against three: the differing numbers tell which frame a count was
    // made from.
    std::fill(f1.samples.begin(), f1.samples.begin() + 7, 65535);
    std::fill(f2.samples.begin(), f2.samples.begin() + 3, 65535);
    // The blank frame is counted first and would hold the canvas just as f1 does below. Its count
    // has to be finished and taken before f1 is pushed, or f1 would not be shown at the next tick.
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    runner.Finish();  // the blank frame's count
    h.Clock().Advance(CDisplay::kLiveMilliseconds);
    Push(f1);
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    ASSERT_EQ(v->ShownFrame(), 1u);
    ASSERT_TRUE(runner.Started());
    // f2 waits in the slot while f1 is being counted; f1 must stay shown, so that the 7 appears
    // over the frame it belongs to.
    Push(f2);
    h.Clock().Advance(CDisplay::kLiveMilliseconds * 4);
    EXPECT_EQ(v->ShownFrame(), 1u);
    runner.Finish();
    h.Clock().Advance(CDisplay::kLiveMilliseconds);
    ASSERT_TRUE(v->AidFiguresShown());
    EXPECT_EQ(v->AidFiguresShown()->saturation.top, 7u);
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    EXPECT_EQ(v->ShownFrame(), 2u);
    ASSERT_TRUE(runner.Started());  // the new frame is counted anew
    runner.Finish();
    h.Clock().Advance(CDisplay::kLiveMilliseconds);
    EXPECT_EQ(v->AidFiguresShown()->saturation.top, 3u);
}

TEST_F(LiveViewerTest, LateFrameNeverReplacesANewerOne) {
    CDisplay* v = OpenLive();
    const Frame newer = RampFrame(5, 40, 30, 500);
    Push(newer);
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    // Frame 3 arrives after frame 5 has been shown. The frame number decides, not the time of
    // arrival: it is discarded and adds one to the dropped count.
    Push(RampFrame(3, 40, 30, 300));
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    EXPECT_EQ(v->ShownFrame(), 5u);
    EXPECT_EQ(v->pixels, newer.samples);
    EXPECT_NE(v->GetTitle().find("  1 dropped"), std::string::npos) << v->GetTitle();
}

TEST_F(LiveViewerTest, FreezeKeepsTheFrameUntilResumedAndItsMenuItemIsChecked) {
    CDisplay* v = OpenLive();
    const Frame kept = RampFrame(1, 40, 30, 100);
    Push(kept);
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    harness::PressKey(*v, ui::key::kSpace);
    EXPECT_TRUE(v->Frozen());
    // A frame that comes while frozen is neither shown nor counted as dropped, hence the "0
    // dropped" below.
    Push(RampFrame(2, 40, 30, 200));
    h.Clock().Advance(CDisplay::kTickMilliseconds * 3);
    EXPECT_EQ(v->pixels, kept.samples);
    EXPECT_NE(v->GetTitle().find("  Frozen"), std::string::npos) << v->GetTitle();
    EXPECT_NE(v->GetTitle().find("  0 dropped"), std::string::npos) << v->GetTitle();

    bool checked = false;
    // The callback looks at the open menu and returns the command to choose. Choosing the checked
    // Freeze item resumes the viewer, as a second press of the space key would.
    h.User().AnswerPopupMenu([&](const harness::PopupMenuView& menu) {
        checked = menu.IsChecked(kCmdFreeze);
        EXPECT_EQ(menu.TextOf(kCmdFreeze), "Freeze");
        EXPECT_TRUE(menu.Has(kCmdCameraWindow));
        return kCmdFreeze;
    });
    harness::ContextMenu(*v, v->ClientToScreen({0, 0}));
    EXPECT_TRUE(checked);
    EXPECT_FALSE(v->Frozen());
    // The pixels differ from those of frame 2, so the check proves that the newest frame is shown
    // after resuming, not the one that came during the freeze.
    const Frame after = RampFrame(3, 40, 30, 300);
    Push(after);
    h.Clock().Advance(CDisplay::kTickMilliseconds);
    EXPECT_EQ(v->pixels, after.samples);
    EXPECT_EQ(v->GetTitle().find("Frozen"), std::string::npos) << v->GetTitle();
}

TEST_F(LiveViewerTest, FileViewerMenuHasNoLiveItems) {
    CDisplay* v = Open(BmpRecord(40, 30));
    h.User().AnswerPopupMenu([&](const harness::PopupMenuView& menu) {
        EXPECT_FALSE(menu.Has(kCmdFreeze));
        EXPECT_FALSE(menu.Has(kCmdCameraWindow));
        // Returning 0 chooses no command.
        return 0;
    });
    harness::ContextMenu(*v, v->ClientToScreen({0, 0}));
    // The space key freezes a live viewer; on a file it must leave the viewer unfrozen.
    harness::PressKey(*v, ui::key::kSpace);
    EXPECT_FALSE(v->Frozen());
}

// Silent only changes the caption, and the viewer is left unfrozen; Lost and Stopped also freeze
// it on the last frame it showed.
TEST_F(LiveViewerTest, SourceThatEndsIsShownSoAndItsLastFrameStaysFrozen) {
    struct Case {
        SourceState state;
        const char* caption;
        bool frozen;
    } cases[] = {{SourceState::Silent, "  No frames from the camera", false},
                 {SourceState::Lost, "  Camera lost", true},
                 {SourceState::Stopped, "  Stopped", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CDisplay* v = OpenLive();
        const Frame last = RampFrame(1, 40, 30, 100);
        Push(last);
        h.Clock().Advance(CDisplay::kTickMilliseconds);
        // The state changes before frame 2 is pushed, so in the two frozen cases that frame must
        // not replace the first even though it is newer and waiting in the slot.
        source->state = c.state;
        Push(RampFrame(2, 40, 30, 200));
        h.Clock().Advance(CDisplay::kTickMilliseconds);
        EXPECT_NE(v->GetTitle().find(c.caption), std::string::npos) << v->GetTitle();
        EXPECT_EQ(v->Frozen(), c.frozen);
        // Nothing is claimed about the pixels of a silent source, which is not frozen and may go
        // on to show frame 2.
        if (c.frozen) {
            EXPECT_EQ(v->pixels, last.samples);
        }
        // The viewer is closed and given three ticks before the next case opens one on the same
        // slot. From here the source pointer must not be used until OpenLive sets it again.
        v->CloseViewer();
        h.Clock().Advance(CDisplay::kTickMilliseconds * 3);
    }
}

TEST_F(LiveViewerTest, FrameOfANewSizeOrDepthBecomesTheViewersImage) {
    CDisplay* v = OpenLive(40, 30);
    // This region fits 40 x 30, but its bottom row 20 lies outside the 16 rows of the new frame,
    // so it has to be brought within rows 0 to 15.
    v->regionRect = Region{5, 5, 20, 20};
    // 12 valid bits in 16-bit words, lying in the low bits: the title, the record's alignment and
    // the canvas shift all have to follow.
    const Frame smaller = RampFrame(1, 24, 16, 0, 16, 12, "Mono12");
    Push(smaller);
    h.Clock().Advance(CDisplay::kTickMilliseconds * 2);
    EXPECT_EQ(v->record.width, 24);
    EXPECT_EQ(v->record.height, 16);
    EXPECT_EQ(v->record.validBits, 12u);
    EXPECT_EQ(v->record.sampleAlignment, SampleAlignment::Low);
    EXPECT_EQ(v->pixels, smaller.samples);
    EXPECT_LE(v->regionRect.right, 23);
    EXPECT_LE(v->regionRect.bottom, 15);
    EXPECT_NE(v->GetTitle().find("(Lower 12bit / 16bit)  Mono12"), std::string::npos)
        << v->GetTitle();
    // Low-bit words shown as v >> 4.
    const ui::Image shot = harness::GrabItem(*v, kCanvas);
    // Row 1, column 3 of a ramp 24 wide holds 24 + 3 = 27, and 27 >> 4 is 1. The row is stepped by
    // the grabbed image's own width, which need not be the frame's.
    EXPECT_EQ(shot.rgb[(std::size_t(shot.width) * 1 + 3) * 3], std::uint8_t((24 + 3) >> 4));
}

TEST_F(LiveViewerTest, CameraWindowRefusesValuesOutsideTheRangeAndTheCameraKeepsItsValue) {
    CDisplay* v = OpenLive();
    v->RunCommand(kCmdCameraWindow);
    ui::Dialog* w = harness::FindWindow(camera_ids::kSettingsTemplate);
    ASSERT_NE(w, nullptr);
    const int exposure = int(CameraSetting::Exposure);
    // A setting's controls are found by adding its enumeration value to the base id of the value
    // box, range text or Set button.
    EXPECT_EQ(w->GetItemText(camera_ids::kSettingValue + exposure), "100");
    EXPECT_EQ(w->GetItemText(camera_ids::kSettingRange + exposure), "10 .. 1000 us");
    EXPECT_FALSE(w->IsItemEnabled(camera_ids::kSettingValue + int(CameraSetting::Gain)));

    std::string said;
    h.User().OnMessageBox([&](const std::string& text, const std::string&) { said = text; });
    // 5000 is above the maximum of 1000: the message names the range, the source keeps 100, and
    // the box goes back to 100 as well.
    harness::TypeText(*w, camera_ids::kSettingValue + exposure, "5000");
    harness::Click(*w, camera_ids::kSettingSet + exposure);
    EXPECT_EQ(said, "Exposure time must be between 10 and 1000 us.");
    EXPECT_EQ(source->settings.Of(CameraSetting::Exposure).value, 100);
    EXPECT_EQ(w->GetItemText(camera_ids::kSettingValue + exposure), "100");

    // The old message is cleared, so an empty string afterwards proves that no box appeared.
    said.clear();
    harness::TypeText(*w, camera_ids::kSettingValue + exposure, "250");
    // Enter in the focused value box applies the value just as the Set button does.
    harness::Focus(*w, camera_ids::kSettingValue + exposure);
    harness::PressKey(*w, ui::key::kEnter);
    EXPECT_EQ(said, "");
    EXPECT_EQ(source->settings.Of(CameraSetting::Exposure).value, 250);

    // The leading 12 would lie within 10 to 1000, so reading just the digits would set it without
    // a word. The whole text must be a number, or the camera keeps its 250.
    harness::TypeText(*w, camera_ids::kSettingValue + exposure, "12abc");
    harness::Click(*w, camera_ids::kSettingSet + exposure);
    EXPECT_EQ(said, "Exposure time: \"12abc\" is not a number.");
    EXPECT_EQ(source->settings.Of(CameraSetting::Exposure).value, 250);
}

TEST_F(LiveViewerTest, ClosingTheViewerStopsTheSourceAndClosesItsCameraWindow) {
    CDisplay* v = OpenLive();
    OpenStatistics(*v);
    v->RunCommand(kCmdCameraWindow);
    ASSERT_NE(harness::FindWindow(camera_ids::kSettingsTemplate), nullptr);
    // The probe is shared, so it can still be read once the viewer has destroyed the source; the
    // source pointer can't.
    const std::shared_ptr<ScriptedLiveSource::Probe> probe = source->probe;
    v->CloseViewer();
    // The source is already stopped, exactly once, when CloseViewer returns. Its destruction and
    // the closing of the Camera window are checked after the clock has moved on.
    EXPECT_EQ(probe->stops, 1);
    h.Clock().Advance(CDisplay::kTickMilliseconds * 3);
    EXPECT_EQ(harness::FindWindow(camera_ids::kSettingsTemplate), nullptr);
    EXPECT_TRUE(probe->destroyed);
    // The slot and the count of open viewers must both be released, or the place would still look
    // taken.
    EXPECT_EQ(Slot().viewerOpen, 0);
    EXPECT_EQ(Signals().openViewerCount, 0);
}

}  // namespace
}  // namespace nivora::viewer_test
