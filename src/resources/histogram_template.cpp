#include "resources/histogram_template.h"

namespace nivora {

using K = ui::ControlKind;

const ui::DialogTemplate& HistogramTemplate() {
    static const ui::DialogTemplate t{
        166,
        "Histogram View",
        400,
        161,
        {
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
        },
        ui::kTopmost};
    return t;
}

const ui::MenuTemplate& ExportCsvMenu() {
    static const ui::MenuTemplate m{199, {[] {
                                        ui::MenuItem popup;
                                        popup.text = "&Operation";
                                        ui::MenuItem item;
                                        item.id = kCmdExportCsv;
                                        item.text = "&Export to CSV file";
                                        popup.submenu = {item};
                                        return popup;
                                    }()}};
    return m;
}

}  // namespace nivora
