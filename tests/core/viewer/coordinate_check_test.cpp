/*
 * Feeds typed corner texts for a 640 x 480 image through the coordinate check and compares
 * messages, error state and resulting region, then tries the title and canvas rectangle helpers.
 */
#include "viewer/coordinate_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nivora {
namespace {

TEST(CoordinateCheck, ValuesAndOrder) {
    const Region old{1, 2, 3, 4};
    struct Row {
        CoordinateTexts t;
        std::vector<std::string> messages;
        const char* orderTop;
    };
    // Texts run left, top, right, bottom, but messages come top first. Only one order message is
    // given, top and bottom before left and right. The last row shows that a top of 480 is out of
    // range and still takes part in the order check.
    const Row rows[] = {
        {{"0", "0", "639", "479"}, {}, nullptr},
        {{"0", "0", "640", "479"}, {"Invalid value in \"right\""}, nullptr},
        {{"0", "12a", "10", "20"}, {"Invalid value in \"top\""}, nullptr},
        {{"", "0", "10", "20"}, {"Invalid value in \"left\""}, nullptr},
        {{"0", "300", "10", "200"}, {}, "Top = 300 , Bottom = 200"},
        {{"50", "300", "10", "200"}, {}, "Top = 300 , Bottom = 200"},
        {{"50", "0", "10", "200"}, {}, "Left = 50 , Right = 10"},
        {{"-1", "480", "x", "0"},
         {"Invalid value in \"top\"", "Invalid value in \"left\"", "Invalid value in \"right\""},
         "Top = 480 , Bottom = 0"},
    };
    for (const Row& r : rows) {
        const CoordinateCheck c = CheckCoordinates(r.t, old, 640, 480);
        EXPECT_EQ(c.valueMessages, r.messages) << r.t.left << "," << r.t.top;
        EXPECT_EQ(c.hasOrderMessage, r.orderTop != nullptr);
        if (r.orderTop) {
            EXPECT_EQ(c.order.top, r.orderTop);
        }
        const bool ok = r.messages.empty() && !r.orderTop;
        EXPECT_EQ(c.errors == 0, ok);
        // Any error keeps the old region whole. Only the first row passes, so its values can stand
        // here.
        EXPECT_EQ(c.region, (ok ? Region{0, 0, 639, 479} : old));
    }
    EXPECT_EQ(CoordinateTitle(0, true), " [1 ]  Region Coordinates");
    // At scale 0.5 the corner (109, 69) lands on 54.5 and 34.5, expected as 54 and 34.
    EXPECT_EQ(CoordinateCanvasRect({10, 20, 109, 69}, "0.5"), (Rect{5, 10, 54, 34}));
}

}  // namespace
}  // namespace nivora
