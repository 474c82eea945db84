/*
 * Holds the layout of the histogram window and the CSV export menu, each built on first use and
 * then shared by reference. The digits in texts such as "Max. =12345" are placeholders, not data.
 */
#include "resources/histogram_template.h"

namespace nivora {

using namespace histogram_ids;

using K = ui::ControlKind;

// The two captions share the id -1, so a lookup by id cannot single one out. The axis texts are
// placed to suit the graph, which spans x 126 to 386: the "0" label, 8 wide at 122, is centred on
// the left edge at 126. Moving the graph means moving them too.
const ui::DialogTemplate& HistogramTemplate() {
    static const ui::DialogTemplate t{
        kTemplate,
        "Histogram View",
        400,
        161,
        {
            {kBinning, K::CheckBox, 14, 7, 73, 10, " 256 Level Binning", 0},
            {kGraph, K::Surface, 126, 7, 260, 138, "", 0},
            {kFullScale, K::Label, 88, 3, 33, 8, "12345", ui::kAlignRight},
            {kMin, K::Label, 14, 19, 42, 8, "Min. =12345", 0},
            {kMax, K::Label, 65, 19, 44, 8, "Max. =12345", 0},
            {kMean, K::Label, 14, 30, 61, 8, "Mean =12345.678", 0},
            {kStd, K::Label, 14, 41, 63, 8, "Std.  =12345.678", 0},
            {kFreq, K::Label, 14, 52, 112, 8, "Freq.  =12,345,678 (at 123,456)", 0},
            {-1, K::Label, 42, 65, 41, 8, "Level Cursor", 0},
            {kDown, K::Button, 15, 78, 21, 14, "DN", 0},
            {kCenter, K::Button, 39, 78, 36, 14, "CENTER", 0},
            {kUp, K::Button, 77, 78, 21, 14, "UP", 0},
            {-1, K::Label, 16, 100, 25, 8, "Level =", 0},
            {kLevelEdit, K::Edit, 45, 97, 25, 14, "", ui::kAlignCenter | ui::kDisabled},
            {kOnOff, K::Button, 77, 97, 21, 14, "ON", 0},
            {kEnter, K::Button, 16, 116, 83, 15, "ENTER", 0},
            {kYStep, K::Label, 36, 136, 67, 9, "Y: 200 Pixels/div", 0},
            {kXStep, K::Label, 36, 147, 62, 8, "X:  123 DN/div", 0},
            {kXZero, K::Label, 122, 147, 8, 8, "0", 0},
            {kChannel, K::Button, 139, 147, 27, 11, "B/W", 0},
            {kXLabels[0], K::Label, 180, 147, 21, 8, "12345", ui::kAlignCenter},
            {kXLabels[1], K::Label, 243, 147, 21, 8, "12345", ui::kAlignCenter},
            {kXLabels[2], K::Label, 310, 147, 21, 8, "12345", ui::kAlignCenter},
            {kXLabels[3], K::Label, 370, 147, 21, 8, "12345", ui::kAlignCenter},
        },
        ui::kTopmost};
    return t;
}

const ui::MenuTemplate& ExportCsvMenu() {
    // The lambda is called on the spot and returns the finished popup, which lets the fields be
    // set by name inside the initialiser. The item must be complete before it goes into submenu,
    // because the list takes a copy.
    static const ui::MenuTemplate m{kExportMenu, {[] {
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
