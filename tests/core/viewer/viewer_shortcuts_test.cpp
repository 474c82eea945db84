/*
 * Checks which keys a viewer turns into size commands, and the centre point of its client area.
 */
#include "viewer/viewer_shortcuts.h"

#include <gtest/gtest.h>

#include "platform/ui/events.h"

namespace nivora {
namespace {

TEST(ViewerShortcuts, KeysAndTheirCommands) {
    using S = ViewerShortcut;
    struct Row {
        int key;
        bool ctrl;
        S expected;
    };
    // The rows with None matter as much as the others: Ctrl cancels even a known key, and of the
    // digits tested only '1' has a command.
    const Row rows[] = {
        {ui::key::kPlus, false, S::ZoomIn},
        {ui::key::kMinus, false, S::ZoomOut},
        {'1', false, S::ActualSize},
        {'F', false, S::FitToMonitor},
        {ui::key::kPlus, true, S::None},
        {'F', true, S::None},  // Ctrl keys are not ours
        {'O', true, S::None},
        {ui::key::kEnter, false, S::None},
        {ui::key::kEscape, false, S::None},
        {'2', false, S::None},
        {'0', false, S::None},
        {0, false, S::None},
    };
    for (const Row& r : rows) EXPECT_EQ(ViewerShortcutOf(r.key, r.ctrl), r.expected) << r.key;
}

TEST(ViewerShortcuts, CentreOfTheClientArea) {
    EXPECT_EQ(ClientCentre({0, 0, 640, 480}), (Point{320, 240}));
    // Odd sizes round down: 101 / 2 = 50 and 51 / 2 = 25.
    EXPECT_EQ(ClientCentre({0, 0, 101, 51}), (Point{50, 25}));
    EXPECT_EQ(ClientCentre({0, 0, 0, 0}), (Point{0, 0}));
}

}  // namespace
}  // namespace nivora
