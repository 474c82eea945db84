#pragma once
// Template 166: the histogram window, and menu 199, the context menu of the histogram and
// profile windows ("&Operation" with 32922 "&Export to CSV file").

#include "resources/dialog_template.h"
#include "resources/histogram_ids.h"
#include "resources/menu_template.h"

namespace nivora {

const ui::DialogTemplate& HistogramTemplate();
const ui::MenuTemplate& ExportCsvMenu();

}  // namespace nivora
