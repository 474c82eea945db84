#pragma once
// The settings file and its in-memory record. The file is a flat list of KEY=value lines
// between a version line and ".END", UTF-8 with a byte-order mark and CR LF line ends, read
// and rewritten whole by every key operation. Nothing here opens a window: the start-up and
// restore sequences report what the caller should show.

#include <cstddef>
#include <string>
#include <string_view>

namespace nivora {

// The sixteen setting texts of the process. An empty text means the value was never loaded;
// consumers compare with fixed upper-case words and fall back to their own choice otherwise.
struct AppSettings {
    std::string MAIN_POS;
    std::string MAIN_POS_X;
    std::string MAIN_POS_Y;
    std::string IMG_SIZE;
    std::string PATH_CSV;
    std::string PATH_OPEN;
    std::string PATH_SAVE;
    std::string CAP_STYLE;
    std::string VALID_BITS;
    std::string BDR_COLOR;
    std::string BDR_TYPE;
    std::string LVL_CURSOR;
    std::string LINE_COLOR;
    std::string MARK_COLOR;
    std::string HIS_BINNING;
    std::string AUTO_BIT;
    // Keys beyond the sixteen. The default text does not hold them and a file without them is
    // complete: a missing line reads as empty, which every consumer takes as off.
    std::string LOW_BITS;  // "ON": 16-bit data holds its valid bits in the low bits
    // The last choice of Import Raw..., as nivora-cli's --raw takes it ("640x480:Mono12p:16").
    std::string RAW_FRAME;

    bool operator==(const AppSettings&) const = default;
};

// Limits of the file, in characters (code points of the UTF-8 text).
inline constexpr std::size_t kSettingsTextLimit = 16383;  // whole text, BOM and CRs not counted
inline constexpr std::size_t kSettingsLineLimit = 259;    // one line without its line feed
inline constexpr std::size_t kSettingsValueLimit = 1023;  // a value read back or written
inline constexpr std::size_t kSettingsPathLimit = 259;

inline constexpr std::string_view kSettingsVersionLine = ".VER=Nivora  (Ver. 2.00)";
inline constexpr std::string_view kSettingsRelativePath = "/Quelm/Nivora/Nivora.ini";
inline constexpr std::string_view kNoFileFoundDiagnostic = "No file found !!";
inline constexpr std::string_view kCreatedDefaultMessage = "Created a default initial file.";
inline constexpr std::string_view kSaveIncompleteMessage = "\"Save settings\" is not complete";

// The settings file path: $XDG_CONFIG_HOME/Quelm/Nivora/Nivora.ini, with ~/.config standing
// in when XDG_CONFIG_HOME is unset, empty or relative. Empty when neither variable gives a
// folder or the path would exceed kSettingsPathLimit; every operation on an empty path fails.
std::string BuildSettingsPath(std::string_view xdgConfigHome, std::string_view home);
// The same from the process environment (HOME from the user database when unset).
std::string SettingsPath();
// The folder that holds the settings file (and the work files): the path without its last
// component and without a trailing "/".
std::string SettingsFolderOf(std::string_view settingsPath);

// The user's Documents and Pictures folders, as the desktop reports them (empty when the
// query failed). The default text appends "/" to each.
struct UserFolders {
    std::string documents;
    std::string pictures;
};

enum class LoadSettingsResult : int {
    kLoaded = 0,      // all sixteen keys found with non-empty values
    kNoFile = 1,      // path missing or a folder; settings untouched
    kIncomplete = 2,  // a key missing or empty; settings put back as they were
};

LoadSettingsResult LoadSettings(const std::string& path, AppSettings& settings);

// One WriteSettingValue per key, all sixteen attempted; true only when all succeeded. An added
// key whose line the file lacks gets one, before ".END", once it holds a value other than its
// default; until then the file stays as it was.
bool SaveSettings(const std::string& path, const AppSettings& settings);

// `key` includes its "=". True with the rest of the key's line in `value`; false with an
// empty `value` when the file cannot be read, the key is missing, or the line or text is
// over its limit. Writes "No file found !!" to standard output when the file cannot be
// opened.
bool ReadSettingValue(const std::string& path, const std::string& key, std::string& value);

// Replaces the value on the key's line; all other lines stay byte for byte. The file is
// replaced atomically, so on any failure it is left as it was. Refused (false) when the key
// is missing, the value holds a line feed, or the new line or text would exceed its limit.
bool WriteSettingValue(const std::string& path, const std::string& key, const std::string& value);

// Adds the line key + value just before ".END". Refused (false) when the key already has a
// line, the file has no ".END", or a limit would be passed; the file is then left as it was.
bool AddSettingValue(const std::string& path, const std::string& key, const std::string& value);

// The value on the key's line, the line added before ".END" when the file has none yet: for
// the keys beyond the sixteen, which a file gets only once they are used.
bool WriteAddedSettingValue(const std::string& path, const std::string& key,
                            const std::string& value);

// The default text (line feeds, no byte-order mark), key lines in ascending order.
std::string DefaultSettingsText(const UserFolders& folders);

// Writes the default text over the file (never over a folder). True when it was written.
bool WriteDefaultSettings(const std::string& path, const UserFolders& folders);

// What a settings sequence asks the caller to show. `message` goes to the platform's message
// box with the program's name as caption; empty means nothing to show.
struct SettingsStartupReport {
    LoadSettingsResult result = LoadSettingsResult::kNoFile;  // of the last load
    std::string message;
};

// Start-up: creates the settings folder when missing, loads the file, and when that does not
// give all sixteen values writes the default text and loads again. Reports
// "Created a default initial file." when the default file was written and loaded, or a
// failure text naming the path when it could not be written. An incomplete file that is
// replaced is first moved to path + ".bak" (the message then says so on a second line); an
// existing file that cannot be opened for reading is left untouched (and reported).
SettingsStartupReport RunSettingsStartup(const std::string& path, const UserFolders& folders,
                                         AppSettings& settings);

// The four lines of a message dialog: the title suffix and the middle, top and bottom lines.
struct SettingsDialogText {
    std::string titleSuffix;
    std::string middle;
    std::string top;
    std::string bottom;
};

// "Restore defaults" after the user confirmed: writes the default text and loads it. On
// success `information` holds ": Information" / "Defaults have been restored." for the
// information dialog; on failure `ok` is false and `error` holds the error box lines.
struct RestoreDefaultsReport {
    bool ok = false;
    SettingsDialogText information;
    SettingsDialogText error;
};
RestoreDefaultsReport RestoreDefaultSettings(const std::string& path, const UserFolders& folders,
                                             AppSettings& settings);

// The confirmation asked before restoring (": Confirmation", middle line only).
SettingsDialogText RestoreDefaultsQuestion();

}  // namespace nivora
