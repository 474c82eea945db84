/*
 * Builds the about box layout on the first call and returns that same constant object from then
 * on.
 */
#include "resources/about_template.h"

namespace nivora {

using namespace about_ids;

const ui::DialogTemplate& AboutTemplate() {
    using ui::ControlKind;
    // The labels start with empty text, and only the OK button has a caption. kLink alone has
    // kNotify, so its clicks arrive as commands. Flags keep their default 0.
    static const ui::DialogTemplate t{
        kTemplate,
        "About Nivora",
        267,
        203,
        {
            {kPicture, ControlKind::Picture, 7, 7, 252, 120, "", 0},
            {kProductLine, ControlKind::Label, 19, 134, 93, 8, "", 0},
            {kDescription, ControlKind::Label, 19, 147, 109, 8, "", 0},
            {kMaker, ControlKind::Label, 19, 161, 100, 8, "", 0},
            {kBlank, ControlKind::Label, 19, 174, 34, 8, "", 0},
            {kBuild, ControlKind::Label, 145, 134, 55, 8, "", 0},
            {kDedication, ControlKind::Label, 145, 147, 120, 8, "", 0},
            {kLink, ControlKind::Label, 145, 161, 91, 8, "", ui::kNotify},
            {kOk, ControlKind::Button, 113, 182, 50, 14, "OK", ui::kDefaultButton},
        }};
    return t;
}

}  // namespace nivora
