#include "resources/image_info_template.h"

namespace nivora {

using namespace image_info_ids;

using K = ui::ControlKind;

const ui::DialogTemplate& ImageInfoTemplate() {
    // The desktop font is wider than the classic dialog font. "File Name: " and "Folder: "
    // take the room up to their values. The two count lines share a row and cannot grow
    // sideways; a large count ("Total Number of Pixels:   12,000,000") wraps, so they get a
    // second line and the display size line sits below it.
    static const ui::DialogTemplate t{
        kTemplate,
        "Image info.",
        244,
        96,
        {
            {kFolderLabel, K::Label, 6, 7, 41, 8, "Folder: ", 0},
            {kFolder, K::Label, 48, 7, 186, 8, "", 0},
            {kFileNameLabel, K::Label, 6, 21, 41, 8, "File Name: ", 0},
            {kFileName, K::Label, 48, 21, 186, 8, "", 0},
            {kFormat, K::Label, 9, 35, 192, 8, "", 0},
            {kSize, K::Label, 9, 49, 120, 8, "", 0},
            {kPixels, K::Label, 9, 63, 128, 16, "", 0},
            {kRegionSize, K::Label, 133, 48, 104, 8, "", 0},
            {kRegionCount, K::Label, 133, 63, 103, 16, "", 0},
            {kDisplay, K::Label, 9, 80, 90, 9, "", 0},
            {kPages, K::Label, 101, 80, 137, 9, "", 0},
        },
        ui::kTopmost};
    return t;
}

}  // namespace nivora
