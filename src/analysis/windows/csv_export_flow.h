#pragma once
// The export command of the histogram and profile windows: propose folder + name from
// PATH_CSV, ask, write, tell, remember the folder.

#include <functional>
#include <string>

#include "platform/ui/events.h"

namespace nivora {
namespace ui {
class Dialog;
}
struct AppSettings;

// True when the file was written. A cancelled dialog or a file that cannot be written ends
// the export without a notice and leaves PATH_CSV alone.
// The text is made after the dialog has closed, from the arrays as they are then.
bool ExportCsv(const std::string& defaultName, const std::function<std::string()>& makeText,
               AppSettings& settings, const std::string& settingsPath, ui::Dialog* owner);

// The windows' context menu (the export command) at a screen point: the chosen command id,
// 0 when dismissed.
int TrackExportCsvMenu(ui::Dialog& owner, ui::Point screen);

}  // namespace nivora
