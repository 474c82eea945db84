#pragma once
// Templates of the analysis windows: statistics 154, histogram 166 (with its context menu
// 199), profile 173, image info 169 and region coordinates 165.

#include "resources/dialog_template.h"
#include "resources/menu_template.h"

namespace nivora {

const ui::DialogTemplate& StatisticsTemplate();
const ui::DialogTemplate& HistogramTemplate();
const ui::DialogTemplate& ProfileTemplate();
const ui::DialogTemplate& ImageInfoTemplate();
const ui::DialogTemplate& CoordinateTemplate();
// Menu 199: "&Operation" with 32922 "&Export to CSV file".
const ui::MenuTemplate& ExportCsvMenu();

inline constexpr int kCmdExportCsv = 32922;

}  // namespace nivora
