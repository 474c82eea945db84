#include "resources/oneshot_msg_template.h"

namespace nivora {

const ui::DialogTemplate& OneshotMsgTemplate() {
    static const ui::DialogTemplate t{
        156,
        "",
        167,
        36,
        {
            {1067, ui::ControlKind::Label, 7, 12, 153, 13, "", ui::kAlignCenter},
        }};
    return t;
}

}  // namespace nivora
