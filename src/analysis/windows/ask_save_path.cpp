/*
 * Runs the save dialog and hands back the chosen path together with its folder.
 */
#include "analysis/windows/ask_save_path.h"

#include "analysis/path_helpers.h"
#include "platform/services/services.h"

namespace nivora {

bool AskSavePath(const std::string& filter, const std::string& defaultExtension, std::string& name,
                 std::string& folder, ui::Dialog* owner) {
    services::FileDialogRequest request;
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    request.initialPath = name;
    const std::optional<std::string> chosen = services::SaveFileDialog(request, owner);
    if (!chosen) return false;
    name = *chosen;
    // name already holds the choice here, so this is the chosen folder, not the proposed one.
    folder = FolderOf(name);
    return true;
}

}  // namespace nivora
