#include "settings/app_settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/system/user_dirs.h"
#include "settings/settings_file.h"
#include "settings/settings_scan.h"

namespace nivora {
namespace {

// Pairs a key, with its "=", with the member that holds its text. A new setting needs an entry
// here and a line in DefaultSettingsText; with the entry alone, even a fresh default file would
// load as kIncomplete.
struct KeyField {
    const char* key;
    std::string AppSettings::*field;
};

// The order SaveSettings writes them in.
constexpr std::array<KeyField, 16> kSaveOrder{{
    {"AUTO_BIT=", &AppSettings::AUTO_BIT},
    {"CAP_STYLE=", &AppSettings::CAP_STYLE},
    {"IMG_SIZE=", &AppSettings::IMG_SIZE},
    {"BDR_COLOR=", &AppSettings::BDR_COLOR},
    {"BDR_TYPE=", &AppSettings::BDR_TYPE},
    {"LINE_COLOR=", &AppSettings::LINE_COLOR},
    {"LVL_CURSOR=", &AppSettings::LVL_CURSOR},
    {"VALID_BITS=", &AppSettings::VALID_BITS},
    {"MAIN_POS=", &AppSettings::MAIN_POS},
    {"MAIN_POS_X=", &AppSettings::MAIN_POS_X},
    {"MAIN_POS_Y=", &AppSettings::MAIN_POS_Y},
    {"MARK_COLOR=", &AppSettings::MARK_COLOR},
    {"HIS_BINNING=", &AppSettings::HIS_BINNING},
    {"PATH_CSV=", &AppSettings::PATH_CSV},
    {"PATH_OPEN=", &AppSettings::PATH_OPEN},
    {"PATH_SAVE=", &AppSettings::PATH_SAVE},
}};

// Keys after the described ones, with the value a missing line stands for.
struct AddedKey {
    const char* key;
    std::string AppSettings::*field;
    const char* fallback;
};
constexpr std::array<AddedKey, 2> kAddedKeys{{
    {"LOW_BITS=", &AppSettings::LOW_BITS, "OFF"},
    {"RAW_FRAME=", &AppSettings::RAW_FRAME, ""},
}};

// Only a file that cannot be opened is announced on standard output; a text that is too short or
// too long fails silently.
bool ReadText(const std::string& path, std::string& text) {
    const SettingsReadStatus status = ReadSettingsText(path, text);
    if (status == SettingsReadStatus::kCannotOpen) {
        std::fputs("No file found !!\n", stdout);
        std::fflush(stdout);
    }
    return status == SettingsReadStatus::kOk;
}

}  // namespace

std::string BuildSettingsPath(std::string_view xdgConfigHome, std::string_view home) {
    std::string folder;
    // Only an absolute XDG_CONFIG_HOME is one; a relative one would move with the current
    // folder and part this process from the lock and files of another.
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/') {
        folder = xdgConfigHome;
    } else if (!home.empty()) {
        folder = home;
        if (folder.back() != '/') folder += '/';
        folder += ".config";
    } else {
        return {};
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder == "/") folder.clear();
    std::string path = folder + std::string(kSettingsRelativePath);
    if (CountCharacters(path) > kSettingsPathLimit) return {};
    return path;
}

std::string SettingsPath() {
    // The one resolution of the folder that the lock and the work files use as well.
    return BuildSettingsPath(system::ConfigHome(), "");
}

// "/a/b/Nivora.ini" gives "/a/b". A path with no slash, or with its only slash in front, gives an
// empty text.
std::string SettingsFolderOf(std::string_view settingsPath) {
    const std::size_t slash = settingsPath.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(settingsPath.substr(0, slash));
}

LoadSettingsResult LoadSettings(const std::string& path, AppSettings& settings) {
    const AppSettings kept = settings;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return LoadSettingsResult::kNoFile;
    int failures = 0;
    for (const KeyField& k : kSaveOrder) {
        std::string& value = settings.*k.field;
        if (!ReadSettingValue(path, k.key, value) || value.empty()) ++failures;
    }
    // Read without the diagnostic: the described reads have printed whatever was to be said.
    std::string text;
    const bool readable = ReadSettingsText(path, text) == SettingsReadStatus::kOk;
    for (const AddedKey& k : kAddedKeys) {
        std::string& value = settings.*k.field;
        value.clear();
        const KeyScan scan = readable ? ScanForKey(text, k.key) : KeyScan{};
        if (scan.status == KeyScanStatus::kFound)
            value = text.substr(scan.lineStart + std::strlen(k.key),
                                scan.lineEnd - scan.lineStart - std::strlen(k.key));
    }
    if (failures == 0) return LoadSettingsResult::kLoaded;
    settings = kept;
    return LoadSettingsResult::kIncomplete;
}

bool SaveSettings(const std::string& path, const AppSettings& settings) {
    bool all = true;
    for (const KeyField& k : kSaveOrder)
        all = WriteSettingValue(path, k.key, settings.*k.field) && all;
    // Silent as for LoadSettings; a file that cannot be read has failed the writes above.
    std::string text;
    if (ReadSettingsText(path, text) != SettingsReadStatus::kOk) return false;
    for (const AddedKey& k : kAddedKeys) {
        const std::string& value = settings.*k.field;
        if (ScanForKey(text, k.key).status != KeyScanStatus::kMissing)
            all = WriteSettingValue(path, k.key, value) && all;
        else if (!value.empty() && value != k.fallback)
            all = AddSettingValue(path, k.key, value) && all;
    }
    return all;
}

bool AddSettingValue(const std::string& path, const std::string& key, const std::string& value) {
    if (value.find('\n') != std::string::npos) return false;
    if (CountCharacters(key) + CountCharacters(value) > kSettingsLineLimit) return false;
    std::string text;
    if (!ReadText(path, text)) return false;
    if (ScanForKey(text, key).status != KeyScanStatus::kMissing) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return false;
        if (end - start == 4 && text.compare(start, 4, ".END") == 0) break;
        start = end + 1;
    }
    // The added keys keep their own order whichever is used first: a key goes before the
    // line of one that comes after it.
    bool later = false;
    for (const AddedKey& k : kAddedKeys) {
        if (later) {
            const KeyScan scan = ScanForKey(text, k.key);
            if (scan.status == KeyScanStatus::kFound) start = std::min(start, scan.lineStart);
        }
        later = later || key == k.key;
    }
    std::string updated = text.substr(0, start) + key + value + "\n" + text.substr(start);
    if (CountCharacters(updated) > kSettingsTextLimit) return false;
    return WriteSettingsText(path, updated);
}

bool WriteAddedSettingValue(const std::string& path, const std::string& key,
                            const std::string& value) {
    std::string text;
    if (ReadSettingsText(path, text) != SettingsReadStatus::kOk) return false;
    if (ScanForKey(text, key).status == KeyScanStatus::kMissing)
        return AddSettingValue(path, key, value);
    return WriteSettingValue(path, key, value);
}

bool ReadSettingValue(const std::string& path, const std::string& key, std::string& value) {
    value.clear();
    std::string text;
    if (!ReadText(path, text)) return false;
    const KeyScan scan = ScanForKey(text, key);
    if (scan.status != KeyScanStatus::kFound) return false;
    // The value starts right after the "=": for "IMG_SIZE=0.500" at offset 100 the key takes 9
    // bytes, so the value is bytes 109 to 113 and lineEnd is 114.
    const std::size_t from = scan.lineStart + key.size();
    if (CountCharacters(text, from, scan.lineEnd) > kSettingsValueLimit) return false;
    value = text.substr(from, scan.lineEnd - from);
    return true;
}

bool WriteSettingValue(const std::string& path, const std::string& key, const std::string& value) {
    // A line feed would split the key's line and add lines to the file. A lone carriage
    // return is an ordinary character of the line (it reads back as it was written), so a
    // folder name holding one can still be stored.
    if (value.find('\n') != std::string::npos) return false;
    if (CountCharacters(value) > kSettingsValueLimit) return false;
    std::string text;
    if (!ReadText(path, text)) return false;
    const KeyScan scan = ScanForKey(text, key);
    if (scan.status != KeyScanStatus::kFound) return false;
    // This is tighter than the value limit: "PATH_CSV=" takes 9 of the 259 characters, which
    // leaves 250 for the value.
    if (CountCharacters(key) + CountCharacters(value) > kSettingsLineLimit) return false;

    std::string updated;
    updated.reserve(text.size() + value.size());
    updated.append(text, 0, scan.lineStart + key.size());
    updated += value;
    updated.append(text, scan.lineEnd, std::string::npos);  // from the line feed on
    // Checked on the finished text, before anything is written, so a refusal leaves the file as it
    // was.
    if (CountCharacters(updated) > kSettingsTextLimit) return false;
    return WriteSettingsText(path, updated);
}

namespace {

// A folder the file cannot hold (a line feed in it, or a line over the limit) is treated
// like a failed folder query, so the default file always loads back.
std::string FolderValue(const std::string& key, const std::string& folder) {
    // An empty folder also gives "/", so the value is never empty, which LoadSettings would count
    // as a failure.
    std::string value = folder + "/";
    if (value.find('\n') != std::string::npos ||
        CountCharacters(key) + CountCharacters(value) > kSettingsLineLimit)
        return "/";
    return value;
}

}  // namespace

std::string DefaultSettingsText(const UserFolders& folders) {
    std::vector<std::string> lines = {
        "MAIN_POS=LAST",
        "MAIN_POS_X=10",
        "MAIN_POS_Y=10",
        "IMG_SIZE=0.500",
        "PATH_CSV=" + FolderValue("PATH_CSV=", folders.documents),
        "PATH_OPEN=" + FolderValue("PATH_OPEN=", folders.pictures),
        "PATH_SAVE=" + FolderValue("PATH_SAVE=", folders.pictures),
        "CAP_STYLE=SIMPLE",
        "VALID_BITS=16",
        "BDR_COLOR=GREEN",
        "BDR_TYPE=AREA",
        "LVL_CURSOR=ON",
        "LINE_COLOR=RED",
        "MARK_COLOR=WHITE",
        "HIS_BINNING=ON",
        "AUTO_BIT=ON",
    };
    // Byte order of UTF-8 is code point order; the keys differ before any folder text, so
    // this is also the order of UTF-16 code units.
    std::sort(lines.begin(), lines.end());
    // The sort has put "MAIN_POS=" before "MAIN_POS_X=", since "=" is a lower byte than "_". The
    // frame lines are added after sorting so that they stay first and last.
    std::string text = std::string(kSettingsVersionLine) + "\n.BEGIN\n";
    for (const std::string& line : lines) text += line + "\n";
    text += ".END\n";
    return text;
}

bool WriteDefaultSettings(const std::string& path, const UserFolders& folders) {
    struct stat st {};
    // A missing file is fine here and gets created. An empty path skips the check and is refused
    // by WriteSettingsText.
    if (!path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    return WriteSettingsText(path, DefaultSettingsText(folders));
}

}  // namespace nivora
