/*
 * Drives the histogram window the way a user and the viewer would, and checks its title, texts,
 * level cursor and exported file. A test sets the record and settings, opens the window on the
 * viewer's state, then acts through clicks, keys and typed text. The window and the viewer side
 * share two things: the viewer's state, with its record and histograms, and the slot signals, with
 * flags for open, refresh and close. Signals take effect when the test clock is advanced, usually
 * by 50 ms, so a check made straight after raising a flag would still see the old texts. Graph
 * labels and the full scale also need a paint first.
 */
#include <gtest/gtest.h>

#include "analysis/windows/histogram_window.h"
#include "resources/histogram_ids.h"
#include "resources/nv_error_ids.h"
#include "tool_viewer.h"

namespace nivora {
namespace {

using harness::Click;
using testing_support::ExportThroughContextMenu;
using testing_support::ToolViewer;

TEST(HistogramWindow, OpeningTitleAndChannelButton) {
    // Locals are destroyed in reverse order, so the harness, declared first, outlives the viewer
    // and its state.
    harness::Harness h;
    ToolViewer v(640, 480, true, 16);
    v.state.record.binData = 1;
    // The record and settings are filled before Open because the title and check box are tested
    // with no clock step in between. With 12 valid bits the cursor starts at 4096 / 2 = 2048,
    // though the samples are 16 bits wide.
    v.state.record.validBits = 12;
    v.state.record.slot = 1;
    v.settings.HIS_BINNING = "ON";
    CHistogram* w = CHistogram::Open(v.state);
    ASSERT_NE(w, nullptr);
    // The title counts slots from one, so slot 1 reads as 2.
    EXPECT_EQ(w->GetTitle(), " [2 ]  Histogram View -  sample.tif - Upper 12bit / 16bit");
    EXPECT_TRUE(w->IsItemChecked(histogram_ids::kBinning));
    EXPECT_EQ(w->LevelCursor(), 2048u);
    EXPECT_EQ(SlotSignalsOf(0).histogramOpen, 1);
    EXPECT_EQ(w->GetItemText(histogram_ids::kChannel), "RGB");
    // The cycle starts at RGB, so the first click wraps to R and the fourth returns to RGB. The
    // statistics check below relies on ending there: RGB reads the fourth entry of statMin, which
    // is 4.
    for (const char* caption : {"R", "G", "B", "RGB"}) {
        ASSERT_TRUE(Click(*w, histogram_ids::kChannel));
        h.Clock().Advance(50);
        EXPECT_EQ(w->GetItemText(histogram_ids::kChannel), caption);
    }
    // The statistics texts follow the selection.
    v.state.record.statMin = {1, 2, 3, 4};
    SlotSignalsOf(0).histogramRefresh = 1;
    h.Clock().Advance(50);
    EXPECT_EQ(w->GetItemText(histogram_ids::kMin), "Min.= 4");
}

// With the cursor switched off in the settings, the button offers the opposite action, so its
// caption reads ON while the level entry is disabled. The title has no bit suffix here, since no
// valid bits are set on the record.
TEST(HistogramWindow, MonochromeHidesTheChannelButtonAndCursorSettings) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    v.settings.LVL_CURSOR = "OFF";
    CHistogram* w = CHistogram::Open(v.state);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->IsItemShown(histogram_ids::kChannel));
    EXPECT_FALSE(w->IsItemChecked(histogram_ids::kBinning));
    EXPECT_FALSE(w->LevelCursorOn());
    EXPECT_EQ(w->GetItemText(histogram_ids::kOnOff), "ON");
    EXPECT_FALSE(w->IsItemEnabled(histogram_ids::kLevelEdit));
    EXPECT_EQ(w->GetTitle(), " [1 ]  Histogram View -  sample.tif");
}

TEST(HistogramWindow, LevelCursorButtonsKeysAndEntry) {
    harness::Harness h;
    ToolViewer v(640, 480, false, 16);
    CHistogram* w = CHistogram::Open(v.state);
    ASSERT_NE(w, nullptr);
    h.Clock().Advance(50);
    // The 16-bit middle is 65536 / 2 = 32768. The buttons and the left and right keys move by one
    // level: up to 32769, down twice to 32767, right to 32768, left twice to 32766.
    EXPECT_EQ(w->LevelCursor(), 32768u);
    Click(*w, histogram_ids::kUp);
    EXPECT_EQ(w->LevelCursor(), 32769u);
    Click(*w, histogram_ids::kDown);
    Click(*w, histogram_ids::kDown);
    EXPECT_EQ(w->LevelCursor(), 32767u);
    harness::PressKey(*w, ui::key::kRight);
    EXPECT_EQ(w->LevelCursor(), 32768u);
    harness::PressKey(*w, ui::key::kLeft);
    harness::PressKey(*w, ui::key::kLeft);
    EXPECT_EQ(w->LevelCursor(), 32766u);
    // The up and down keys leave the level alone, and Escape does not close the window.
    for (int k : {ui::key::kUp, ui::key::kDown, ui::key::kEscape}) harness::PressKey(*w, k);
    EXPECT_EQ(w->LevelCursor(), 32766u);
    EXPECT_FALSE(w->IsDestroyed());

    // A refused level shows the value-range dialog once and puts the text back.
    h.Clock().Advance(200);
    const std::string before = w->GetItemText(histogram_ids::kLevelEdit);
    // The answer is registered before the entry is left, because the dialog comes up during the
    // focus change itself.
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), nv_error_ids::kTemplate);
        EXPECT_EQ(d.GetTitle(), "Nivora (Error)");
        d.EndDialog(1);
    });
    // 70000 is above the 16-bit top level of 65535. Moving the focus off the edit field is what
    // submits the text.
    harness::TypeText(*w, histogram_ids::kLevelEdit, "70000");
    harness::Focus(*w, histogram_ids::kEnter);
    EXPECT_EQ(w->GetItemText(histogram_ids::kLevelEdit), before);
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), 1);
    harness::Focus(*w, histogram_ids::kLevelEdit);
    harness::Focus(*w,
                   histogram_ids::kEnter);  // leaving again with the restored text shows nothing
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), 1);

    harness::TypeText(*w, histogram_ids::kLevelEdit, "100");
    // Enter submits the level and must not close the window as a default button would.
    harness::PressKey(*w, ui::key::kEnter);
    EXPECT_EQ(w->LevelCursor(), 100u);
    EXPECT_FALSE(w->IsDestroyed());
    Click(*w, histogram_ids::kCenter);
    EXPECT_EQ(w->LevelCursor(), 32768u);
}

TEST(HistogramWindow, CursorSwitchAndEnterButton) {
    harness::Harness h;
    ToolViewer v(640, 480, false, 16);
    CHistogram* w = CHistogram::Open(v.state);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->LevelCursorOn());
    EXPECT_EQ(w->GetItemText(histogram_ids::kOnOff), "OFF");
    Click(*w, histogram_ids::kOnOff);
    EXPECT_FALSE(w->LevelCursorOn());
    EXPECT_EQ(w->GetItemText(histogram_ids::kOnOff), "ON");
    EXPECT_FALSE(w->IsItemEnabled(histogram_ids::kLevelEdit));
    // The level still moves while the cursor is off; the entry shows the new value once it is
    // switched on again.
    Click(*w, histogram_ids::kUp);  // 32769
    Click(*w, histogram_ids::kOnOff);
    EXPECT_TRUE(w->IsItemEnabled(histogram_ids::kLevelEdit));
    EXPECT_EQ(w->GetItemText(histogram_ids::kLevelEdit), "32769");
    harness::TypeText(*w, histogram_ids::kLevelEdit, "300");
    ASSERT_TRUE(Click(*w, histogram_ids::kEnter));
    EXPECT_EQ(w->LevelCursor(), 300u);
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), 0);
}

// Binning asks for a refill; the window refreshes only once the viewer has refilled. The
// main window's minimize hides it, and the viewer's close request ends it.
TEST(HistogramWindow, BinningWaitsForTheRefillThenHideAndClose) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    SlotSignals& s = SlotSignalsOf(0);
    CHistogram* w = CHistogram::Open(v.state);
    ASSERT_NE(w, nullptr);
    // Lets the refresh from opening finish, so that the flag raised by the binning click can be
    // told apart from it.
    h.Clock().Advance(200);
    EXPECT_EQ(s.histogramRefresh, 0);
    ASSERT_TRUE(Click(*w, histogram_ids::kBinning));
    EXPECT_EQ(v.state.record.histBinning, 1);
    EXPECT_EQ(v.state.histogramPending, 1);
    EXPECT_EQ(s.histogramRefresh, 1);
    // A marker value: it appears in the text only after the window has reread the statistics.
    v.state.record.statMax[0] = 77;
    h.Clock().Advance(100);
    EXPECT_NE(w->GetItemText(histogram_ids::kMax),
              "Max.= 77");  // postponed while the refill is pending
    // The test plays the viewer here, reporting the refill as done. The refresh flag raised by the
    // click is still waiting, so the next clock step carries it out.
    v.state.histogramPending = 0;
    h.Clock().Advance(50);
    EXPECT_EQ(w->GetItemText(histogram_ids::kMax), "Max.= 77");
    Click(*w, histogram_ids::kBinning);
    EXPECT_EQ(v.state.record.histBinning, 0);

    testing_support::ExpectFollowsHideRequest(h, *w, kHideHistogram, 50);

    // The window answers the request by destroying itself and clearing both the open flag and the
    // request.
    s.histogramCloseRequest = 1;
    h.Clock().Advance(50);
    EXPECT_EQ(harness::FindWindow(histogram_ids::kTemplate), nullptr);
    EXPECT_EQ(s.histogramOpen, 0);
    EXPECT_EQ(s.histogramCloseRequest, 0);
}

TEST(HistogramWindow, ClickOnTheGraphAndFrequency) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    v.state.histograms[0][255] = 12345;
    v.state.histograms[0][0] = 3;
    CHistogram* w = CHistogram::Open(v.state);
    ASSERT_NE(w, nullptr);
    h.Clock().Advance(50);  // the first refresh puts the cursor on the middle level
    EXPECT_EQ(w->LevelCursor(), 128u);
    const ui::Rect g = w->GetItemRect(histogram_ids::kGraph);
    // One pixel past the right edge still counts as the graph and is held to the last level, 255.
    harness::MouseDown(*w, ui::MouseButton::Left, {g.right + 1, g.top + 5});
    EXPECT_EQ(w->LevelCursor(), 255u);
    harness::MouseDown(*w, ui::MouseButton::Left, {g.left, g.top + 5});
    EXPECT_EQ(w->LevelCursor(), 0u);
    harness::MouseDown(*w, ui::MouseButton::Left, {g.right + 3, g.top + 5});
    EXPECT_EQ(w->LevelCursor(), 0u);  // beyond the two pixels of slack
    // From level 0, 300 steps would pass the top, so this shows that the cursor stops at 255
    // without wrapping.
    for (int i = 0; i < 300; ++i) Click(*w, histogram_ids::kUp);
    EXPECT_EQ(w->LevelCursor(), 255u);
    h.Clock().Advance(200);
    // The full scale is worked out during painting, so a paint is forced before it is read. The
    // peak of 12,345 gives a scale of 14,000.
    w->UpdateNow();
    harness::Grab(*w);
    EXPECT_EQ(w->GetItemText(histogram_ids::kFreq), "Freq. =  12,345 (at 255)");
    EXPECT_EQ(w->FullScale(), 14000u);
    EXPECT_EQ(w->GetItemText(histogram_ids::kYStep), "Y: 2k Pixels/div");
    // The full-scale text follows the paint by one refresh.
    SlotSignalsOf(0).histogramRefresh = 1;
    h.Clock().Advance(50);
    EXPECT_EQ(w->GetItemText(histogram_ids::kFullScale), "14.0k");
}

TEST(HistogramWindow, ExportWritesTheFileAndRemembersTheFolder) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    v.state.histograms[0][3] = 9;
    CHistogram* w = CHistogram::Open(v.state);
    ASSERT_NE(w, nullptr);
    const std::string out = ::testing::TempDir() + "analysis_gui_hist.csv";
    const harness::Shown* dialog = ExportThroughContextMenu(h, *w, out);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileRequest.initialPath, "/docs/sample_HIS.csv");  // PATH_CSV of the file
    EXPECT_EQ(dialog->fileRequest.filter, "All Files(*.*)|*.*|CSV Files(*.csv)|*.csv||");
    // The header with its line end takes 13 characters, three rows of 5 follow, and "3,9" brings
    // it to 31. Levels without pixels are written too, as rows with 0.
    EXPECT_EQ(testing_support::FileText(out).substr(0, 31),
              "Value,Freq.\r\n0,0\r\n1,0\r\n2,0\r\n3,9");
    const harness::Shown* notice = h.Record().Last(harness::Shown::Kind::Modal);
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->title.find("Infomation"), std::string::npos);
    // The remembered folder keeps its trailing separator, as TempDir returns it.
    EXPECT_EQ(v.settings.PATH_CSV, ::testing::TempDir());

    // Cancelling writes nothing and shows nothing.
    const int modals = h.Record().Count(harness::Shown::Kind::Modal);
    ExportThroughContextMenu(h, *w, std::nullopt);
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), modals);
}

}  // namespace
}  // namespace nivora

namespace nivora {
namespace {

// Mono12 held in the low bits of 16: the window's levels, labels and title follow the 12 valid
// bits, as they do for the upper reading, and the title says where the bits are.
TEST(HistogramWindow, LowBitDataHasTheLevelsOfItsValidBits) {
    harness::Harness h;
    testing_support::ToolViewer v(64, 48, false, 16);
    v.state.record.binData = 1;
    v.state.record.validBits = 12;
    v.state.record.sampleAlignment = SampleAlignment::Low;
    CHistogram* w = CHistogram::Open(v.state);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTitle(), " [1 ]  Histogram View -  sample.tif - Lower 12bit / 16bit");
    h.Clock().Advance(50);
    EXPECT_EQ(w->LevelCursor(), 2048u);
    h.Clock().Advance(200);
    w->UpdateNow();
    harness::Grab(*w);  // the labels come with a paint
    // The labels divide the 4096 levels of 12 bits into quarters of 1024; by the 16-bit container
    // the first would be 16384.
    const char* labels[] = {"1024", "2048", "3072", "4096"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->GetItemText(histogram_ids::kXLabels[i]), labels[i]);
    EXPECT_EQ(w->GetItemText(histogram_ids::kXStep), "X: 512 DN/div");
    // The top level is 4095: above it the entry is refused.
    h.User().OnModal([](ui::Dialog& d) { d.EndDialog(1); });
    harness::TypeText(*w, histogram_ids::kLevelEdit, "4096");
    harness::PressKey(*w, ui::key::kEnter);
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), 1);
    harness::TypeText(*w, histogram_ids::kLevelEdit, "4095");
    harness::PressKey(*w, ui::key::kEnter);
    EXPECT_EQ(w->LevelCursor(), 4095u);
    // The count is still 1, so 4095 was accepted without a second dialog.
    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), 1);
}

}  // namespace
}  // namespace nivora
