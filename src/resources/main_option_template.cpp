/*
 * Provides the start-up position dialog as one shared table, built on first use.
 */
#include "resources/main_option_template.h"

namespace nivora {

using namespace main_option_ids;

// Only the first radio button starts a group, so the three belong together as alternatives. A flag
// on another would split them.
const ui::DialogTemplate& MainOptionTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{
        kTemplate,
        "Nivora - Main Dialog Option ",
        231,
        48,
        {
            {-1, ControlKind::Label, 12, 8, 100, 8, "Startup Display Position", 0},
            {kStartTopLeft, ControlKind::Radio, 29, 23, 51, 10, "TOP - LEFT", ui::kGroupStart},
            {kStartTopRight, ControlKind::Radio, 95, 23, 57, 10, "TOP - RIGHT", 0},
            {kStartLast, ControlKind::Radio, 164, 23, 56, 10, "Last Position", 0},
        },
        0};
    return t;
}

}  // namespace nivora
