/*
 * Holds the layouts of the analysis dialogs and one menu as constant tables. Each function builds
 * its table in a local static on the first call and returns a reference to it, so callers share
 * one object that they can't change. Control ids have meaning only inside their own template: 1173
 * is an edit in the statistics view but the CENTER button in the histogram view. Every dialog here
 * is topmost.
 */
#include "resources/analysis_templates.h"

namespace nivora {

using K = ui::ControlKind;

// The four result edits are read-only, disabled and right-aligned, so they only display numbers.
// Their ids don't follow the order on screen: from top to bottom they are 1173 (Max.), 1174
// (Min.), 1176 (Mean) and 1175 (Std.).
const ui::DialogTemplate& StatisticsTemplate() {
    // Captions that code never addresses share the id -1, so a lookup by that id can't tell them
    // apart. Labels such as "Image size = " hold only the prefix, so new text for them has to
    // include it again.
    static const ui::DialogTemplate t{154, "Statistics View", 170, 168, {
        {1245, K::Label, 12, 5, 90, 8, "Format = ", 0},
        {1226, K::Label, 12, 19, 88, 8, "Image size = ", 0},
        {1225, K::Label, 12, 33, 80, 8, "Region = ", ui::kDisabled},
        {-1, K::Label, 88, 52, 20, 8, "Max.", 0},
        {1173, K::Edit, 110, 49, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
        {-1, K::Label, 88, 71, 20, 8, "Min.", 0},
        {1174, K::Edit, 110, 68, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
        {-1, K::Label, 88, 90, 20, 8, "Mean", 0},
        {1176, K::Edit, 110, 87, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
        {-1, K::Label, 88, 110, 20, 8, "Std.", 0},
        {1175, K::Edit, 110, 106, 50, 14, "", ui::kReadOnly | ui::kAlignRight | ui::kDisabled},
        {1056, K::ColorButton, 8, 49, 59, 14, "REGION ON", 0},
        {1057, K::ColorButton, 8, 71, 59, 14, "CORNER", 0},
        {1058, K::ColorButton, 8, 89, 59, 14, "MOVE", 0},
        {1062, K::ColorButton, 8, 107, 59, 14, "H-V ON", 0},
        {1006, K::ColorButton, 110, 28, 50, 14, "RGB", 0},
        {1237, K::Label, 12, 138, 89, 12, "", 0},
        {1239, K::Label, 106, 126, 57, 9, "", 0},
        {1240, K::Label, 106, 138, 56, 8, "", 0},
        {1241, K::Label, 106, 150, 56, 10, "", 0},
        {1227, K::Label, 12, 150, 88, 8, "Display Size = ", 0},
    }, ui::kTopmost};
    return t;
}

// The drawing surface 1165 covers 126..386 by 7..145 in dialog units, and the row of axis labels
// starts just below it at y = 147. The surface is 390 pixels wide: (260 * 6 + 2) / 4.
const ui::DialogTemplate& HistogramTemplate() {
    // The digits in the labels are plain text and stay until a window replaces them. The level
    // edit 1148 starts disabled, unlike the edits of the profile view.
    static const ui::DialogTemplate t{166, "Histogram View", 400, 161, {
        {1001, K::CheckBox, 14, 7, 73, 10, " 256 Level Binning", 0},
        {1165, K::Surface, 126, 7, 260, 138, "", 0},
        {1233, K::Label, 88, 3, 33, 8, "12345", ui::kAlignRight},
        {1293, K::Label, 14, 19, 42, 8, "Min. =12345", 0},
        {1292, K::Label, 65, 19, 44, 8, "Max. =12345", 0},
        {1294, K::Label, 14, 30, 61, 8, "Mean =12345.678", 0},
        {1295, K::Label, 14, 41, 63, 8, "Std.  =12345.678", 0},
        {1296, K::Label, 14, 52, 112, 8, "Freq.  =12,345,678 (at 123,456)", 0},
        {-1, K::Label, 42, 65, 41, 8, "Level Cursor", 0},
        {1172, K::Button, 15, 78, 21, 14, "DN", 0},
        {1173, K::Button, 39, 78, 36, 14, "CENTER", 0},
        {1171, K::Button, 77, 78, 21, 14, "UP", 0},
        {-1, K::Label, 16, 100, 25, 8, "Level =", 0},
        {1148, K::Edit, 45, 97, 25, 14, "", ui::kAlignCenter | ui::kDisabled},
        {1057, K::Button, 77, 97, 21, 14, "ON", 0},
        {1174, K::Button, 16, 116, 83, 15, "ENTER", 0},
        {1249, K::Label, 36, 136, 67, 9, "Y: 200 Pixels/div", 0},
        {1242, K::Label, 36, 147, 62, 8, "X:  123 DN/div", 0},
        {1232, K::Label, 122, 147, 8, 8, "0", 0},
        {1058, K::Button, 139, 147, 27, 11, "B/W", 0},
        {1239, K::Label, 180, 147, 21, 8, "12345", ui::kAlignCenter},
        {1243, K::Label, 243, 147, 21, 8, "12345", ui::kAlignCenter},
        {1244, K::Label, 310, 147, 21, 8, "12345", ui::kAlignCenter},
        {1245, K::Label, 370, 147, 21, 8, "12345", ui::kAlignCenter},
    }, ui::kTopmost};
    return t;
}

// The surface has the same place and size as in the histogram view, but its id is 1284. The
// vertical scale labels are right-aligned and end at 101 + 21 = 122, four units left of the
// surface.
const ui::DialogTemplate& ProfileTemplate() {
    // kHasPosition makes the trailing 50, 50 count as the initial place; without the flag they
    // would be ignored. In pixels that is x = (50 * 6 + 2) / 4 = 75 and y = (50 * 13 + 4) / 8 =
    // 81.
    static const ui::DialogTemplate t{173, "H-Profile View", 400, 161, {
        {1284, K::Surface, 126, 7, 260, 138, "", 0},
        {-1, K::Label, 37, 10, 37, 8, "Line Cursor", 0},
        {1273, K::Button, 15, 22, 82, 14, "CURSOR OFF", 0},
        {1274, K::Button, 15, 41, 21, 14, "DN", 0},
        {1275, K::Button, 39, 41, 33, 14, "CENTER", 0},
        {1276, K::Button, 76, 41, 21, 14, "UP", 0},
        {-1, K::Label, 16, 62, 49, 8, "Line Number =", 0},
        {1277, K::Edit, 71, 60, 26, 14, "", ui::kAlignCenter},
        {-1, K::Label, 37, 78, 41, 8, "Level Cursor", 0},
        {1278, K::Button, 15, 89, 21, 14, "DN", 0},
        {1279, K::Button, 39, 89, 35, 14, "CENTER", 0},
        {1280, K::Button, 76, 89, 21, 14, "UP", 0},
        {-1, K::Label, 17, 110, 25, 8, "Level =", 0},
        {1281, K::Edit, 43, 108, 26, 14, "", ui::kAlignCenter},
        {1282, K::Button, 75, 108, 22, 14, "ON", 0},
        {1283, K::Button, 15, 130, 82, 14, "ENTER", 0},
        {1291, K::Label, 101, 5, 21, 8, "12345", ui::kAlignRight},
        {1290, K::Label, 101, 37, 21, 8, "12345", ui::kAlignRight},
        {1289, K::Label, 101, 71, 21, 8, "12345", ui::kAlignRight},
        {1288, K::Label, 101, 105, 21, 8, "12345", ui::kAlignRight},
        {1005, K::Label, 118, 138, 8, 8, "0", 0},
        {1292, K::Label, 126, 147, 21, 8, "12345", 0},
        {1056, K::Button, 160, 147, 27, 11, "B/W", 0},
        {1287, K::Label, 227, 147, 70, 8, "H: 200 Pixels/div", 0},
        {1293, K::Label, 367, 147, 21, 8, "12345", ui::kAlignRight},
    }, ui::kTopmost | ui::kHasPosition, 50, 50};
    return t;
}

// Folder and file name use a fixed caption with a separate value label beside it, starting at x =
// 48. The other labels start empty, so their whole text has to be set, caption included.
const ui::DialogTemplate& ImageInfoTemplate() {
    static const ui::DialogTemplate t{169, "Image info.", 244, 96, {
        {1249, K::Label, 9, 7, 34, 8, "Folder: ", 0},
        {1250, K::Label, 48, 7, 186, 8, "", 0},
        {1247, K::Label, 9, 21, 35, 8, "File Name: ", 0},
        {1246, K::Label, 48, 21, 186, 8, "", 0},
        {1245, K::Label, 9, 35, 192, 8, "", 0},
        {1224, K::Label, 9, 49, 120, 8, "", 0},
        {1293, K::Label, 9, 63, 128, 8, "", 0},
        {1225, K::Label, 133, 48, 104, 8, "", 0},
        {1226, K::Label, 133, 63, 103, 8, "", 0},
        {1209, K::Label, 9, 77, 76, 9, "", 0},
    }, ui::kTopmost};
    return t;
}

const ui::DialogTemplate& CoordinateTemplate() {
    // The edits sit where the dialog has always had them (88,7 / 126,7 / 88,24 / 126,24);
    // the labels and the two buttons are laid out around them.
    static const ui::DialogTemplate t{165, "Region Coordinates", 170, 64, {
        {1220, K::Label, 8, 9, 78, 8, "Left - Top (H, V) =    ", 0},
        {1221, K::Label, 8, 26, 78, 8, "Right- Bottom (H,V) =", 0},
        {1173, K::Edit, 88, 7, 34, 14, "", ui::kAlignRight},
        {1175, K::Edit, 126, 7, 34, 14, "", ui::kAlignRight},
        {1176, K::Edit, 88, 24, 34, 14, "", ui::kAlignRight},
        {1177, K::Edit, 126, 24, 34, 14, "", ui::kAlignRight},
        {1056, K::ColorButton, 8, 44, 70, 14, "EDIT", 0},
        {1174, K::ColorButton, 90, 44, 70, 14, "ENTER", 0},
    }, ui::kTopmost};
    return t;
}

// The menu bar has one popup holding one command, kCmdExportCsv.
const ui::MenuTemplate& ExportCsvMenu() {
    // The lambda runs at once, during the static's initialisation, and its result becomes the only
    // element of the items list.
    static const ui::MenuTemplate m{199, {[] {
        ui::MenuItem popup;
        // The popup's id stays 0, as for any item that only opens a submenu.
        popup.text = "&Operation";
        ui::MenuItem item;
        item.id = kCmdExportCsv;
        item.text = "&Export to CSV file";
        // The non-empty submenu is what makes this item a popup. The item is copied in, so its id
        // and text must be set before this line.
        popup.submenu = {item};
        return popup;
    }()}};
    return m;
}

}  // namespace nivora
