/*
 * Leads the user through a CSV export, from the proposed path to the saved message, and remembers
 * the folder for the next one. A cancel or a failed write returns false before the remembered
 * folder is changed.
 */
#include "analysis/windows/csv_export_flow.h"

#include "analysis/csv_export.h"
#include "analysis/windows/ask_save_path.h"
#include "dialogs/windows/message_boxes.h"
#include "platform/ui/dialog.h"
#include "resources/histogram_template.h"
#include "settings/app_settings.h"

namespace nivora {

bool ExportCsv(const std::string& defaultName, const std::function<std::string()>& makeText,
               AppSettings& settings, const std::string& settingsPath, ui::Dialog* owner) {
    std::string folder;
    if (!ReadSettingValue(settingsPath, kCsvPathKey, folder)) folder.clear();
    // No separator is added, so a stored folder has to end in one.
    std::string path = folder + defaultName;
    std::string chosenFolder;
    // makeText is called only after this, so a cancel builds no text.
    if (!AskSavePath(kCsvFilter, kCsvExtension, path, chosenFolder, owner)) return false;
    // A file that did not reach the disk whole is not reported as saved.
    if (!WriteCsvFile(path, makeText())) return false;
    ShowOneshotMessage(kCsvSavedText, owner);
    const std::string value = CsvFolderSetting(path);
    settings.PATH_CSV = value;
    WriteSettingValue(settingsPath, kCsvPathKey, value);
    return true;
}

int TrackExportCsvMenu(ui::Dialog& owner, ui::Point screen) {
    return owner.TrackPopupMenu(ExportCsvMenu().items[0].submenu, screen);
}

}  // namespace nivora
