/*
 * Checks the texts, path copying and closing of the image info window, and then that the tool
 * windows of one viewer go away together with it. The info window reads the viewer's state again
 * as the clock advances, so a test changes the state, advances by 100 and reads the texts. Closing
 * runs through the slot's signals: a close request is raised, the window goes on its tick, and its
 * open flag falls. A window destroyed directly has to leave the same flags behind.
 */
#include <gtest/gtest.h>

#include "analysis/windows/histogram_window.h"
#include "analysis/windows/image_info_window.h"
#include "analysis/windows/profile_window.h"
#include "analysis/windows/statistics_window.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "imagefile/text_helpers.h"
#include "resources/image_info_ids.h"
#include "resources/img_import_ids.h"
#include "tool_viewer.h"
#include "viewer/windows/coordinate_dialog.h"

namespace nivora {
namespace {

using testing_support::ToolViewer;

TEST(ImageInfoWindow, TextsOfALargeImage) {
    harness::Harness h;
    ToolViewer v(4000, 3000, true);
    // The ratio is kept as text and shown as a percentage: "0.5" becomes 50%, and "0.25" further
    // down becomes 25%.
    v.state.record.displayRatio = "0.5";
    v.state.record.fileKind = 2;
    v.state.record.tiffBitsPerSample = 16;
    v.state.record.validBits = 12;
    v.state.record.slot = 3;
    CImageInfo* w = CImageInfo::Open(v.state, {200, 150});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CImageInfo::Open(v.state, {0, 0}), nullptr);  // one per viewer
    EXPECT_EQ(w->GetTitle(), " [4 ]  Image info. ");
    EXPECT_EQ(w->GetItemText(image_info_ids::kFolder), "/data/images/");
    EXPECT_EQ(w->GetItemText(image_info_ids::kFileName), "sample.tif");
    EXPECT_EQ(w->GetItemText(image_info_ids::kFormat),
              "File Format:  8bit  B/W  TIFF  (Upper 12 bits Valid)");
    EXPECT_EQ(w->GetItemText(image_info_ids::kSize), "Image Size (HxV): 4000 x 3000");
    EXPECT_EQ(w->GetItemText(image_info_ids::kPixels), "Total Number of Pixels:   12,000,000");
    EXPECT_EQ(w->GetItemText(image_info_ids::kDisplay), "Display Size: 50%");
    EXPECT_EQ(w->GetItemText(image_info_ids::kRegionSize), "");
    v.state.regionOn = 1;
    // Both corners belong to the region, so the width is 99 - 0 + 1 = 100 and the height 49 - 0 +
    // 1 = 50, which gives 5,000 pixels.
    v.state.regionRect = {0, 0, 99, 49};
    v.state.record.displayRatio = "0.25";
    // No refresh flag is raised here: the window notices the new region and ratio by itself.
    h.Clock().Advance(100);
    EXPECT_EQ(w->GetItemText(image_info_ids::kRegionSize), "Reigion (HxV) :100 x 50");
    EXPECT_EQ(w->GetItemText(image_info_ids::kRegionCount), "Reigion (Total) :   5,000");
    EXPECT_EQ(w->GetItemText(image_info_ids::kDisplay), "Display Size: 25%");
    v.state.regionOn = 0;
    h.Clock().Advance(100);
    EXPECT_EQ(w->GetItemText(image_info_ids::kRegionCount), "");
    // Neither key may close this window, though both usually end a dialog.
    harness::PressKey(*w, ui::key::kEnter);
    harness::PressKey(*w, ui::key::kEscape);
    EXPECT_FALSE(w->IsDestroyed());
}

TEST(ImageInfoWindow, CopyPathMenuOnlyOverTheFileName) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    std::string copied;
    // The sink stores what would go to the clipboard in a local variable, which lets the test see
    // the text.
    SetClipboardSink([&](const std::string& t) { copied = t; });
    CImageInfo* w = CImageInfo::Open(v.state, {0, 0});
    ASSERT_NE(w, nullptr);
    // The menu position is given in screen coordinates, so client positions are converted first.
    harness::ContextMenu(*w, w->ClientToScreen({1, 1}));  // the folder label: nothing
    EXPECT_EQ(copied, "");
    const ui::Rect name = w->GetItemRect(image_info_ids::kFileName);
    // The answer is set before the menu is asked for, since the menu is answered within the next
    // call.
    h.User().AnswerPopupMenu(0);  // dismissed: the path is copied all the same
    harness::ContextMenu(*w, w->ClientToScreen({name.left + 2, name.top + 2}));
    EXPECT_EQ(copied, "/data/images/sample.tif");
    const harness::Shown* menu = h.Record().Last(harness::Shown::Kind::PopupMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->popup.TextOf(img_import_ids::kCmdCopyFullPath), "Copy Full Path to Clipboard");
    // The sink refers to the local string, so it is removed before that string goes out of scope.
    SetClipboardSink(nullptr);
}

// Destroyed some other way while its viewer's close request is raised: the slot still
// learns that the window is gone, and a new one can open.
TEST(ImageInfoWindow, DestroyedOtherwiseDuringACloseRequestClearsItsFlags) {
    harness::Harness h;
    ToolViewer v(640, 480, false);
    SlotSignals& s = SlotSignalsOf(0);
    CImageInfo* w = CImageInfo::Open(v.state, {0, 0});
    ASSERT_NE(w, nullptr);
    // The clock is not advanced after this, so the window gets no tick in which to answer the
    // request. Destruction itself has to clear both flags.
    s.imageInfoCloseRequest = 1;
    w->DestroyWindow();
    EXPECT_EQ(s.imageInfoOpen, 0);
    EXPECT_EQ(s.imageInfoCloseRequest, 0);
    // Open returns null while the viewer already has an info window, so a non-null result shows
    // that the old one is no longer counted.
    EXPECT_NE(CImageInfo::Open(v.state, {0, 0}), nullptr);
}

// Closing a viewer raises its tool windows' close requests; each goes within one tick.
TEST(ToolWindows, CloseWithinOneTickOfTheirViewer) {
    harness::Harness h;
    ToolViewer v(640, 480, true);
    SlotSignals& s = SlotSignalsOf(0);
    // The statistics window offers the coordinates dialog only while a region is on, so the region
    // is switched on first.
    v.state.regionOn = 1;
    ASSERT_NE(CStatistics::Open(v.state, nullptr), nullptr);
    ASSERT_NE(CHistogram::Open(v.state), nullptr);
    // The two directions are separate windows with their own flags, so one viewer can have both
    // open.
    ASSERT_NE(CProfileDlg::Open(v.state, ProfileDirection::Horizontal), nullptr);
    ASSERT_NE(CProfileDlg::Open(v.state, ProfileDirection::Vertical), nullptr);
    ASSERT_NE(CImageInfo::Open(v.state, {0, 0}), nullptr);
    // The dialog keeps using these two variables after Open, for example when EDIT is clicked, so
    // they have to outlive it.
    std::uint8_t corner = 0, move = 0;
    ASSERT_NE(CCoordinate::Open(v.state, corner, move, nullptr), nullptr);
    h.Clock().Advance(100);
    // The requests are raised and the viewer marked closed before the clock moves, so the windows
    // meet both changes on the same tick.
    RaiseViewerCloseRequests(s);
    s.viewerOpen = 0;
    h.Clock().Advance(100);
    // Both profile directions share one template, so a single failed lookup covers the pair.
    for (int id : {statistics_ids::kTemplate, histogram_ids::kTemplate, profile_ids::kTemplate,
                   image_info_ids::kTemplate, coordinate_ids::kTemplate})
        EXPECT_EQ(harness::FindWindow(id), nullptr) << id;
    EXPECT_EQ(s.histogramOpen, 0);
    EXPECT_EQ(s.imageInfoOpen, 0);
    EXPECT_EQ(CCoordinate::Last(), nullptr);
}

}  // namespace
}  // namespace nivora
