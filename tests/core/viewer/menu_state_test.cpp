/*
 * Checks which context menu entries are greyed for a given set of slot signals. Each open flag is
 * set alone in fresh signals, so a flag tied to the wrong command fails twice: its own entry is
 * still enabled and another one is grey.
 */
#include "viewer/menu_state.h"

#include <gtest/gtest.h>

#include "slots/slot_signals.h"

namespace nivora {

using namespace display_ids;
namespace {

bool Enabled(const std::vector<MenuItemState>& states, int id) {
    for (const MenuItemState& s : states)
        if (s.commandId == id) return s.enabled;
    ADD_FAILURE() << "no state for " << id;
    // An id without a state has to fail above, because this false alone would pass for a greyed
    // entry wherever a test expects one.
    return false;
}

TEST(ContextMenuStates, GreyFollowsOpenFlagsAndRegion) {
    SlotSignals s;
    auto states = ContextMenuStates(s, 0);
    for (int id : {kCmdStatistics, kCmdHProfile, kCmdVProfile, kCmdHistogram, kCmdImageInfo})
        EXPECT_TRUE(Enabled(states, id)) << id;
    EXPECT_FALSE(Enabled(states, kCmdSaveRegionImage));

    struct Case {
        std::uint8_t SlotSignals::*flag;
        int id;
    };
    const Case cases[] = {
        {&SlotSignals::statisticsOpen, kCmdStatistics},
        {&SlotSignals::hProfileOpen, kCmdHProfile},
        {&SlotSignals::vProfileOpen, kCmdVProfile},
        {&SlotSignals::histogramOpen, kCmdHistogram},
        {&SlotSignals::imageInfoOpen, kCmdImageInfo},
    };
    for (const Case& c : cases) {
        SlotSignals one;
        one.*c.flag = 1;
        states = ContextMenuStates(one, 1);
        for (const Case& other : cases)
            EXPECT_EQ(Enabled(states, other.id), other.id != c.id) << c.id << " open, " << other.id;
        EXPECT_TRUE(Enabled(states, kCmdSaveRegionImage));
    }
}

}  // namespace
}  // namespace nivora
