/*
 * Opens the program's message boxes through the functions the program itself calls and examines
 * them while they are open. Those calls return when the box has ended, so each test first gives
 * the harness a handler that inspects the dialog and then ends it by a click, a key or the clock.
 * Return values, and whether the handler ran at all, are checked after the call.
 */
#include <gtest/gtest.h>

#include "dialogs/windows/message_boxes.h"
#include "gui/platform/layout_check.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "platform/ui/events.h"
#include "resources/confirm_err_ids.h"
#include "resources/confirm_yes_cancel_ids.h"
#include "resources/oneshot_msg_ids.h"

namespace nivora {
namespace {

using harness::Shown;

// Centred on the scripted user's 1920 x 1080 screen, 30 pixels high. Before a window is
// first shown its frame is not known yet, so the place may be computed from the client
// size instead: either is accepted.
void ExpectCentred(const ui::Dialog& d, int screenW = 1920, int screenH = 1080) {
    const ui::Rect r = d.GetWindowRect();
    const ui::Rect c = d.GetClientRect();
    auto place = [&](int w, int h) {
        // A box 400 wide and 200 high goes to x = 960 - 200 = 760 and y = 540 - 100 - 30 = 410.
        // One 1100 high would get y = -40, which is raised to 0 so that the title bar stays on the
        // screen.
        const int y = screenH / 2 - h / 2 - 30;
        return ui::Point{screenW / 2 - w / 2, y < 0 ? 0 : y};
    };
    const ui::Point framed = place(static_cast<int>(r.Width()), static_cast<int>(r.Height()));
    const ui::Point bare = place(static_cast<int>(c.Width()), static_cast<int>(c.Height()));
    EXPECT_TRUE((ui::Point{r.left, r.top}) == framed || (ui::Point{r.left, r.top}) == bare)
        << "at " << r.left << "," << r.top << ", centred " << framed.x << "," << framed.y
        << " (frame) or " << bare.x << "," << bare.y << " (client)";
}

TEST(ShowErrorBox, TwoLineMessageWithTitleBlanksPictureAndCentredPlace) {
    harness::Harness h;
    // Without this flag a box that never opened would pass, since the checks inside the handler
    // would not run.
    bool seen = false;
    h.User().OnModal([&](ui::Dialog& d) {
        seen = true;
        EXPECT_EQ(d.TemplateId(), confirm_err_ids::kTemplate);
        EXPECT_EQ(d.GetTitle(), "Nivora  : Error   ");
        EXPECT_EQ(d.GetItemText(confirm_err_ids::kTop), "Too many images!");
        EXPECT_EQ(d.GetItemText(confirm_err_ids::kMiddle), "");
        EXPECT_EQ(d.GetItemText(confirm_err_ids::kBottom), "Close at least 1 image.");
        // Two-line layout: the empty middle line goes to the top, the others to rows 20 and 45.
        const ui::Rect top = d.GetItemRect(confirm_err_ids::kTop),
                       mid = d.GetItemRect(confirm_err_ids::kMiddle),
                       bottom = d.GetItemRect(confirm_err_ids::kBottom);
        EXPECT_EQ(top.top, 20);
        EXPECT_EQ(bottom.top, 45);
        EXPECT_EQ(mid.top, 0);
        EXPECT_EQ(mid.left, top.left);
        EXPECT_EQ(mid.Width(), top.Width());
        // Level with the warning picture, the lines start clear of it (their right edge
        // stays), so a long centred line keeps its first letters.
        const ui::Rect picture = d.GetItemRect(confirm_err_ids::kPicture);
        EXPECT_EQ(top.left, picture.right + 4);
        // The two distances are converted one by one and then added; converting 198 units in one
        // go could round to another pixel.
        EXPECT_EQ(top.right, ui::DialogUnitsToPixelsX(18) + ui::DialogUnitsToPixelsX(180));
        EXPECT_EQ(bottom.left, ui::DialogUnitsToPixelsX(18));  // below the picture
        ExpectCentred(d);
        // The warning picture: yellow around a black mark.
        const ui::Image pic = harness::GrabItem(d, confirm_err_ids::kPicture);
        ASSERT_GT(pic.width, 20);
        int yellow = 0, black = 0;
        // Three bytes a pixel; the bound i + 2 keeps the last read inside the buffer.
        for (std::size_t i = 0; i + 2 < pic.rgb.size(); i += 3) {
            // Loose limits for each channel let slightly different shades count, while blended
            // edge pixels fall into neither group. The minimum counts below ask for a visible area
            // of each colour, not an exact picture.
            if (pic.rgb[i] > 230 && pic.rgb[i + 1] > 180 && pic.rgb[i + 2] < 40) ++yellow;
            if (pic.rgb[i] < 30 && pic.rgb[i + 1] < 30 && pic.rgb[i + 2] < 30) ++black;
        }
        EXPECT_GT(yellow, 100);
        EXPECT_GT(black, 10);
        harness::Click(d, 1);
    });
    // The argument after the title is the middle line. It is empty here, which is what brings the
    // two-line layout.
    ShowErrorBox(" : Error", "", "Too many images!", "Close at least 1 image.");
    EXPECT_TRUE(seen);
}

TEST(MessageBoxes, LongLinesFitAndKeepClearOfTheWarningPicture) {
    harness::Harness h;
    // The longest lines the program writes: a path shortened to 38 columns after its label.
    const std::string path = "File: /home/someone/Pictures/.../camera_frame_0001.tif";
    // Both kinds of box are laid out with their long text. The handler is set again on each pass,
    // one for each box.
    for (bool error : {true, false}) {
        SCOPED_TRACE(error ? "error box" : "confirmation");
        h.User().OnModal([](ui::Dialog& d) {
            test::CheckLayout(d);
            harness::Click(d, 1);
        });
        if (error) ShowErrorBox(" : Error", "", path, "Failed to Open Image File");
        else
            AskOkCancel(": Confirmation", "Are you sure you want to restore the default settings?",
                        "", "");
    }
}

// Goes through six ways of leaving the box. The two that press OK give true; cancelling, Escape
// and the close box all give false, so closing the question never counts as agreement.
TEST(AskOkCancel, OnlyOkAnswersTrue) {
    enum class Way { Ok, Cancel, Escape, EnterOnOk, EnterOnCancel, CloseBox };
    struct Row {
        Way way;
        bool expected;
    };
    const Row rows[] = {
        {Way::Ok, true},        {Way::Cancel, false},        {Way::Escape, false},
        {Way::EnterOnOk, true}, {Way::EnterOnCancel, false}, {Way::CloseBox, false}};
    for (const Row& r : rows) {
        // A new harness for each row, so no handler or focus carries over from the row before.
        harness::Harness h;
        h.User().OnModal([&](ui::Dialog& d) {
            switch (r.way) {
                case Way::Ok: harness::Click(d, 1); break;
                case Way::Cancel: harness::Click(d, confirm_yes_cancel_ids::kCancel); break;
                case Way::Escape: harness::PressKey(d, ui::key::kEscape); break;
                case Way::EnterOnOk:
                    // The focus decides which button Enter presses, so it is set before the key in
                    // both Enter cases.
                    harness::Focus(d, 1);
                    harness::PressKey(d, ui::key::kEnter);
                    break;
                case Way::EnterOnCancel:
                    harness::Focus(d, confirm_yes_cancel_ids::kCancel);
                    harness::PressKey(d, ui::key::kEnter);
                    break;
                case Way::CloseBox: harness::CloseBox(d); break;
            }
        });
        // The number printed on failure is the position in Way, from 0 for Ok to 5 for CloseBox.
        EXPECT_EQ(AskOkCancel(": Confirmation",
                              "Are you sure you want to restore the default settings?", "", ""),
                  r.expected)
            << static_cast<int>(r.way);
    }
}

TEST(AskOkCancel, OneLineMessageLiftsTheEmptyLines) {
    harness::Harness h;
    h.User().OnModal([](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), confirm_yes_cancel_ids::kTemplate);
        EXPECT_EQ(d.GetTitle(), "Nivora : Confirmation");
        EXPECT_EQ(d.GetItemText(confirm_yes_cancel_ids::kMiddle),
                  "Are you sure you want to restore the default settings?");
        const ui::Rect mid = d.GetItemRect(confirm_yes_cancel_ids::kMiddle),
                       top = d.GetItemRect(confirm_yes_cancel_ids::kTop),
                       bottom = d.GetItemRect(confirm_yes_cancel_ids::kBottom);
        EXPECT_EQ(mid.top, ui::DialogUnitsToPixelsY(17));  // stays where the template has it
        // The empty top line takes the left, right and height of the middle line but starts at row
        // 0. A middle line of {30, 28, 300, 44} gives {30, 0, 300, 16}.
        EXPECT_EQ(top, (ui::Rect{mid.left, 0, mid.right, mid.bottom - mid.top}));
        EXPECT_EQ(bottom.top, 0);
        // CANCEL sits left of OK.
        EXPECT_LT(d.GetItemRect(confirm_yes_cancel_ids::kCancel).right, d.GetItemRect(1).left);
        // Ends the box, and with it the call below, which has to report false.
        harness::PressKey(d, ui::key::kEscape);
    });
    EXPECT_FALSE(AskOkCancel(": Confirmation",
                             "Are you sure you want to restore the default settings?", "", ""));
}

TEST(ShowOneshotMessage, ClosesItselfAfter1500Milliseconds) {
    harness::Harness h;
    h.User().OnModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), oneshot_msg_ids::kTemplate);
        EXPECT_EQ(d.GetTitle(), "Nivora : Infomation");
        EXPECT_EQ(d.GetItemText(oneshot_msg_ids::kText), "Exported to the CSV file.");
        ExpectCentred(d);
        // The two steps pin the moment exactly: still open at 1499 ms, gone at 1500.
        h.Clock().Advance(1499);
        EXPECT_TRUE(d.IsVisible());
        h.Clock().Advance(1);  // its own timer ends it
        EXPECT_FALSE(d.IsVisible());
    });
    ShowOneshotMessage("Exported to the CSV file.");
    // The time is the sum of the two steps, so nothing else moved the clock, and the timer must
    // not be left running after the box has gone.
    EXPECT_EQ(h.Clock().Now(), 1500);
    EXPECT_EQ(h.Clock().ActiveTimerCount(), 0);
}

}  // namespace
}  // namespace nivora
