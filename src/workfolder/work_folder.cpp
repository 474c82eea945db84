#include "workfolder/work_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/system/system.h"
#include "settings/app_settings.h"

namespace nivora {
namespace {

// "*" any run of characters, "?" exactly one byte; everything else literal.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// A name the import cannot write a display bitmap to: anything there but a file (a folder,
// a link, a device) would make every import into the slot fail, and the lowest slot would
// be chosen again each time. A file is only a leftover, which the import writes over.
bool IsBlocked(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// Deletes one matched entry; folders are not ours to delete, and an entry gone meanwhile
// leaves nothing to delete. A read-only file and a symbolic link go as the system's forced
// delete takes them.
bool DeleteOne(const std::string& path, const DeleteFailureSink& onFailure) {
    const int error = system::DeleteFileForce(path);
    if (error == 0 || error == ENOENT || error == ENOTDIR || error == EISDIR) return true;
    if (onFailure) onFailure(DeleteFailureMessage(path, static_cast<unsigned long>(error)));
    return false;
}

}  // namespace

std::string WorkFolderPath(std::string_view xdgConfigHome, std::string_view home) {
    return SettingsFolderOf(BuildSettingsPath(xdgConfigHome, home));
}

std::string WorkFolderPath() { return SettingsFolderOf(SettingsPath()); }

bool EnsureWorkFolder(const std::string& folder, std::string* error) {
    auto fail = [&](const std::string& what, int code) {
        if (error) *error = what + ": " + folder + " (" + std::strerror(code) + ")";
        return false;
    };
    if (folder.empty()) {
        if (error) *error = "No work folder: neither XDG_CONFIG_HOME nor HOME is set";
        return false;
    }
    if (const int code = system::MakePrivateFolder(folder); code != 0)
        return fail(
            code == ENOTDIR ? "The work folder is not a folder" : "Cannot create the work folder",
            code);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return fail("Cannot write into the work folder", errno);
    return true;
}

void RemoveOrphanedPreloadFiles(const std::string& folder) {
    if (folder.empty()) return;
    const std::string own = std::string(kPreloadPrefix) + std::to_string(::getpid()) + ".";
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name.starts_with(kPreloadPrefix) && !name.starts_with(own))
                names.emplace_back(name);
        }
        ::closedir(dir);
    }
    // This process holds the folder's lock, so no other live instance writes ahead here: every
    // other process's files are left by one that is gone. A link goes itself, never its target.
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
    }
}

std::string SlotFilePath(const std::string& folder, std::string_view prefix, int slot,
                         std::string_view extension) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", slot);
    std::string path = folder;
    path += '/';
    path += prefix;
    path += digits;
    path += extension;
    return path;
}

std::string DisplayBitmapPath(const std::string& folder, int slot) {
    return SlotFilePath(folder, kWorkFilePrefix, slot, kDisplayBitmapExtension);
}
std::string TiffCopyPath(const std::string& folder, int slot) {
    return SlotFilePath(folder, kWorkFilePrefix, slot, kTiffCopyExtension);
}
std::string SampleFilePath(const std::string& folder, int slot) {
    return SlotFilePath(folder, kWorkFilePrefix, slot, kSampleFileExtension);
}

bool FindFreeSlot(const std::string& folder, const std::function<bool(int)>& slotInUse, int& slot) {
    for (int s = 0; s < 8; ++s) {
        if (slotInUse && slotInUse(s)) continue;
        if (IsBlocked(DisplayBitmapPath(folder, s))) continue;
        slot = s;
        return true;
    }
    return false;
}

std::string DeleteFailureMessage(const std::string& path, unsigned long errorCode) {
    return "Failed to delete file: " + path + " (Error code: " + std::to_string(errorCode) + ")";
}

bool DeleteMatchingFiles(const std::string& pattern, const DeleteFailureSink& onFailure) {
    const std::size_t slash = pattern.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : pattern.substr(0, slash));
    const std::string namePattern =
        slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    if (namePattern.empty()) return true;
    const std::string prefix = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);

    if (namePattern.find_first_of("*?") == std::string::npos)
        return DeleteOne(prefix + namePattern, onFailure);

    std::vector<std::string> matches;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            if (WildcardMatch(namePattern, name)) matches.emplace_back(name);
        }
        ::closedir(dir);
    }
    bool allDeleted = true;
    for (const std::string& name : matches)
        allDeleted = DeleteOne(prefix + name, onFailure) && allDeleted;
    return allDeleted;
}

std::string WorkFilesPattern(const std::string& folder) { return folder + "/import_img_0?.*"; }

bool DeleteAllWorkFiles(const std::string& folder, const DeleteFailureSink& onFailure) {
    if (folder.empty()) return true;
    return DeleteMatchingFiles(WorkFilesPattern(folder), onFailure);
}

bool DeleteViewerWorkFiles(const std::string& displayBitmapPath, const std::string& dataPath,
                           const DeleteFailureSink& onFailure) {
    bool ok = true;
    // Exact paths: a "*" or "?" in a name here is part of the name, not a wildcard.
    if (!displayBitmapPath.empty()) ok = DeleteOne(displayBitmapPath, onFailure) && ok;
    if (!dataPath.empty()) ok = DeleteOne(dataPath, onFailure) && ok;
    return ok;
}

}  // namespace nivora
