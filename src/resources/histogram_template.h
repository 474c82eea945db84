#pragma once
// Template 166: the histogram window, and menu 199, the context menu of the histogram and
// profile windows ("&Operation" with 32922 "&Export to CSV file").

#include "platform/ui/dialog_template.h"
#include "platform/ui/menu_template.h"
#include "resources/histogram_ids.h"

namespace nivora {

const ui::DialogTemplate& HistogramTemplate();
const ui::MenuTemplate& ExportCsvMenu();

}  // namespace nivora
