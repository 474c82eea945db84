#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "imagefile/text_helpers.h"
#include "settings/app_settings.h"
#include "settings/settings_file.h"

namespace nivora {
namespace {

void CreateFolderOf(const std::string& path) {
    const std::string folder = SettingsFolderOf(path);
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        ::mkdir(folder.substr(0, pos).c_str(), 0700);
    }
}

// An existing file that the program may not read: replacing it would throw away settings
// the user never asked to lose.
bool ExistsButUnreadable(const std::string& path, int& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    if (::access(path.c_str(), R_OK) == 0) return false;
    error = errno;
    return true;
}

std::string WithReason(std::string text, int error) {
    if (error != 0) {
        text += " (";
        text += std::strerror(error);
        text += ")";
    }
    return text;
}

std::string ShownPath(const std::string& path) {
    return path.empty()
               ? std::string("(no configuration folder: XDG_CONFIG_HOME and HOME are unset)")
               : path;
}

}  // namespace

SettingsStartupReport RunSettingsStartup(const std::string& path, const UserFolders& folders,
                                         AppSettings& settings) {
    SettingsStartupReport report;
    if (!path.empty()) CreateFolderOf(path);
    // Only one instance runs, so no write of another is under way.
    if (std::string problem; !RemoveLeftoverSettingsWrite(path, &problem))
        std::fprintf(stderr, "%s\n", problem.c_str());
    report.result = LoadSettings(path, settings);
    if (report.result == LoadSettingsResult::kLoaded) return report;

    int error = 0;
    if (ExistsButUnreadable(path, error)) {
        report.message = WithReason("The settings file cannot be read: " + path, error);
        return report;
    }
    // An incomplete file is replaced whole; what it held is kept beside it, since the user
    // never asked to lose it. A read-only one is not moved aside: the write then fails on it.
    const std::string backup = path + ".bak";
    const bool keptOld = report.result == LoadSettingsResult::kIncomplete &&
                         !IsReadOnlySettingsFile(path) &&
                         ::rename(path.c_str(), backup.c_str()) == 0;
    error = WriteDefaultSettings(path, folders) ? 0 : errno;
    if (error != 0 && keptOld) ::rename(backup.c_str(), path.c_str());
    report.result = LoadSettings(path, settings);
    if (report.result == LoadSettingsResult::kLoaded) {
        report.message = std::string(kCreatedDefaultMessage);
        if (keptOld) report.message += "\nThe previous file was kept as " + backup;
    } else {
        report.message =
            WithReason("The settings file could not be created: " + ShownPath(path), error);
    }
    return report;
}

SettingsDialogText RestoreDefaultsQuestion() {
    return {": Confirmation", "Are you sure you want to restore the default settings?", "", ""};
}

RestoreDefaultsReport RestoreDefaultSettings(const std::string& path, const UserFolders& folders,
                                             AppSettings& settings) {
    RestoreDefaultsReport report;
    const bool written = WriteDefaultSettings(path, folders);
    const int error = written ? 0 : errno;
    // Loading also after a failed write keeps memory in step with the file that remains.
    const bool loaded = LoadSettings(path, settings) == LoadSettingsResult::kLoaded;
    report.ok = written && loaded;
    if (report.ok) {
        report.information = {": Information", "Defaults have been restored.", "", ""};
    } else {
        report.error = {" : Error", "",
                        WithReason("The default settings could not be written.", error),
                        ShortenForDisplay(kPathBoxWidth, ShownPath(path))};
    }
    return report;
}

}  // namespace nivora
