/*
 * Tests the text and geometry of message boxes without opening a window. LineUseOf turns three
 * flags, one per line and true for an empty one, into a layout case, and LayOutThreeLines then
 * moves the template's label rectangles (x, y, width, height) for that case and kind of box.
 */
#include <gtest/gtest.h>

#include "dialogs/dialog_titles.h"
#include "dialogs/three_line_layout.h"

namespace nivora {
namespace {

TEST(MessageTitles, ErrorBoxAddsThreeTrailingBlanks) {
    // One blank joins the name and the suffix, so a suffix with a leading blank of its own gives
    // two.
    EXPECT_EQ(ErrorBoxTitle(" : Error"), "Nivora  : Error   ");
    EXPECT_EQ(ErrorBoxTitle("- Error"), "Nivora - Error   ");
    EXPECT_EQ(MessageBoxTitle(": Confirmation"), "Nivora : Confirmation");
    EXPECT_EQ(MessageBoxTitle(": Information"), "Nivora : Information");
}

TEST(ThreeLineLayout, OneLineMessageLiftsTheOuterLabelsOutOfTheWay) {
    const ThreeLines t{{12, 19, 270, 13}, {40, 35, 243, 13}, {12, 48, 270, 13}};
    ASSERT_EQ(LineUseOf(true, false, true), LineUse::MiddleOnly);
    const ThreeLines out = LayOutThreeLines(t, LineUse::MiddleOnly, MessageBoxKind::Error);
    EXPECT_EQ(out.middle, t.middle);
    EXPECT_EQ(out.top, (LineRect{40, 0, 243, 13}));  // takes the middle label's place and size
    EXPECT_EQ(out.bottom, (LineRect{12, 0, 270, 13}));
}

TEST(ThreeLineLayout, TwoLineMessageRowsDependOnTheDialog) {
    EXPECT_EQ(LineUseOf(false, true, false), LineUse::TopAndBottom);
    // With all three lines empty the two-line case applies as well.
    EXPECT_EQ(LineUseOf(true, true, true), LineUse::TopAndBottom);
    // The bottom label differs from the top one in x and width, which shows that it keeps its own
    // 14 and 260 while only its y changes.
    const ThreeLines t{{12, 19, 270, 13}, {40, 35, 243, 13}, {14, 48, 260, 13}};
    struct Row {
        MessageBoxKind kind;
        int topY, bottomY;
    };
    for (const Row& r :
         {Row{MessageBoxKind::Error, 20, 45}, Row{MessageBoxKind::Information, 15, 35},
          Row{MessageBoxKind::Confirmation, 15, 35}}) {
        const ThreeLines out = LayOutThreeLines(t, LineUse::TopAndBottom, r.kind);
        EXPECT_EQ(out.middle, (LineRect{12, 0, 270, 13}));
        EXPECT_EQ(out.top, (LineRect{12, r.topY, 270, 13}));
        EXPECT_EQ(out.bottom, (LineRect{14, r.bottomY, 260, 13}));
    }
}

// All three lines hold text (the work folder, the system's reason, what failed): three rows
// that neither overlap one another nor reach the buttons.
TEST(ThreeLineLayout, ThreeLineMessageKeepsEveryLineInItsOwnRow) {
    // Left as they are, these labels would not fit each box: the bottom one ends at 48 + 13 = 61,
    // past the Information buttons at 60. The middle one is also narrower, 243 against 270, and
    // has to be widened to match the top.
    const ThreeLines t{{27, 19, 270, 13}, {40, 35, 243, 13}, {27, 48, 270, 13}};
    EXPECT_EQ(LineUseOf(false, false, false), LineUse::AllThree);
    EXPECT_EQ(LineUseOf(false, false, true), LineUse::AllThree);
    struct Row {
        MessageBoxKind kind;
        int buttonTop;  // of the dialog's buttons, client pixels
    };
    for (const Row& r : {Row{MessageBoxKind::Error, 74}, Row{MessageBoxKind::Information, 60},
                         Row{MessageBoxKind::Confirmation, 61}}) {
        const ThreeLines out = LayOutThreeLines(t, LineUse::AllThree, r.kind);
        EXPECT_EQ(out.middle.width, out.top.width);
        EXPECT_GE(out.middle.y, out.top.y + out.top.height);
        EXPECT_GE(out.bottom.y, out.middle.y + out.middle.height);
        EXPECT_LE(out.bottom.y + out.bottom.height, r.buttonTop);
    }
}

}  // namespace
}  // namespace nivora
