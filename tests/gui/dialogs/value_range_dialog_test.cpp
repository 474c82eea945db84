/*
 * Takes a rejected input value from the range check to the dialog that reports it. Each test fills
 * in a CNV_Error, has CheckValueRange refuse it and then runs that same object as a modal dialog.
 * RunModal returns only once the dialog has closed, so the checks on the open dialog sit in an
 * OnModal handler that is registered first and ends by closing the dialog.
 */
#include <gtest/gtest.h>

#include "dialogs/windows/nv_error.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "platform/ui/events.h"
#include "resources/nv_error_ids.h"

namespace nivora {
namespace {

TEST(CNV_Error, ShowsTheBrokenRangeAndClosesOnEnter) {
    harness::Harness h;
    CNV_Error err;
    err.mode = 1;
    err.checkKind = kCheckBetween;
    err.itemName = "Level cursor position";
    err.input = "300";
    err.minimum = 0;
    err.maximum = 255;
    // 300 lies above the maximum of 255. The assertion stops the test here if the value is
    // accepted, so no dialog is run without a failure to show.
    ASSERT_FALSE(CheckValueRange(err));
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), nv_error_ids::kTemplate);
        EXPECT_EQ(d.GetTitle(), "Nivora (Error)");
        EXPECT_EQ(d.GetItemText(nv_error_ids::kErrorLine), "Error: Input value (300)");
        EXPECT_EQ(d.GetItemText(nv_error_ids::kItemLine), "Item: Level cursor position");
        EXPECT_EQ(d.GetItemText(nv_error_ids::kRangeLine),
                  "The value must be between \"0\" and \"255\".");
        harness::PressKey(d, ui::key::kEnter);
    });
    EXPECT_EQ(err.RunModal(), ui::kIdOk);
}

TEST(CNV_Error, WarningModeWithADigitsFailureHasNoRangeLine) {
    harness::Harness h;
    CNV_Error err;
    // Mode 0 gives the warning title and the plain "Error found" line; mode 1 in the test above
    // gives the error title and quotes the input.
    err.mode = 0;
    err.checkKind = kCheckBetween;
    err.itemName = "Display Size Ratio";
    // The point is not a digit, so the input fails before limits matter; none are set here, and
    // the range line stays empty.
    err.input = "1.5";
    ASSERT_FALSE(CheckValueRange(err));
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_EQ(d.GetTitle(), "Nivora (Warning)");
        EXPECT_EQ(d.GetItemText(nv_error_ids::kErrorLine), "Error found");
        EXPECT_EQ(d.GetItemText(nv_error_ids::kRangeLine), "");
        harness::Click(d, 1);
    });
    err.RunModal();
}

TEST(CNV_Error, OpensAtTheClientOriginOfTheWindowItBelongsTo) {
    harness::Harness h;
    auto* owner = new ui::Dialog(ui::DialogTemplate{900, "Owner", 200, 100, {}});
    owner->CreateModeless();
    owner->SetWindowPos({700, 400});
    owner->Show();
    // Asked from the owner instead of assumed to be (700, 400), because that point is the corner
    // of the frame and the client area may start further in.
    const ui::Point client = owner->ClientToScreen({0, 0});
    CNV_Error err;
    err.mode = 1;
    // This kind fails without an input or limits, which is enough for a test about position only.
    err.checkKind = kCheckAlwaysRejected;
    ASSERT_FALSE(CheckValueRange(err));
    // Capturing client by reference works because the handler runs inside RunModal, while this
    // scope is still alive.
    h.User().OnModal([&](ui::Dialog& d) {
        const ui::Rect r = d.GetWindowRect();
        EXPECT_EQ((ui::Point{r.left, r.top}), client);
        harness::Click(d, 1);
    });
    err.RunModal(owner);
}

}  // namespace
}  // namespace nivora
