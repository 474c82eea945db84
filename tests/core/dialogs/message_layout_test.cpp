#include <gtest/gtest.h>

#include "dialogs/dialog_titles.h"
#include "dialogs/three_line_layout.h"

namespace nivora {
namespace {

TEST(MessageTitles, ErrorBoxAddsThreeTrailingBlanks) {
    EXPECT_EQ(ErrorBoxTitle(" : Error"), "Nivora  : Error   ");
    EXPECT_EQ(ErrorBoxTitle("- Error"), "Nivora - Error   ");
    EXPECT_EQ(MessageBoxTitle(": Confirmation"), "Nivora : Confirmation");
    EXPECT_EQ(MessageBoxTitle(": Information"), "Nivora : Information");
}

TEST(ThreeLineLayout, OneLineMessageLiftsTheOuterLabelsOutOfTheWay) {
    const ThreeLines t{{12, 19, 270, 13}, {40, 35, 243, 13}, {12, 48, 270, 13}};
    const ThreeLines out = LayOutThreeLines(t, false, MessageBoxKind::Error);
    EXPECT_EQ(out.middle, t.middle);
    EXPECT_EQ(out.top, (LineRect{40, 0, 243, 13}));  // takes the middle label's place and size
    EXPECT_EQ(out.bottom, (LineRect{12, 0, 270, 13}));
}

TEST(ThreeLineLayout, TwoLineMessageRowsDependOnTheDialog) {
    const ThreeLines t{{12, 19, 270, 13}, {40, 35, 243, 13}, {14, 48, 260, 13}};
    struct Row {
        MessageBoxKind kind;
        int topY, bottomY;
    };
    for (const Row& r :
         {Row{MessageBoxKind::Error, 20, 45}, Row{MessageBoxKind::Information, 15, 35},
          Row{MessageBoxKind::Confirmation, 15, 35}}) {
        const ThreeLines out = LayOutThreeLines(t, true, r.kind);
        EXPECT_EQ(out.middle, (LineRect{12, 0, 270, 13}));
        EXPECT_EQ(out.top, (LineRect{12, r.topY, 270, 13}));
        EXPECT_EQ(out.bottom, (LineRect{14, r.bottomY, 260, 13}));
    }
}

}  // namespace
}  // namespace nivora
