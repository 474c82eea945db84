/*
 * Provides a small notice whose label, 153 wide with margins of 7, spans the full 167, so centred
 * text sits mid-window.
 */
#include "resources/oneshot_msg_template.h"

namespace nivora {

using namespace oneshot_msg_ids;

const ui::DialogTemplate& OneshotMsgTemplate() {
    static const ui::DialogTemplate t{
        kTemplate,
        "",
        167,
        36,
        {
            {kText, ui::ControlKind::Label, 7, 12, 153, 13, "", ui::kAlignCenter},
        }};
    return t;
}

}  // namespace nivora
