#pragma once
// The work folder, the eight image slots and their work files. A slot is free exactly when
// no window of it lives. Nothing here shows a window: a delete that fails hands
// its message to the caller's sink, which shows it through the program's error box.

#include <functional>
#include <string>
#include <string_view>

namespace nivora {

inline constexpr std::string_view kWorkFilePrefix = "import_img_";
inline constexpr std::string_view kDisplayBitmapExtension = ".bmp";
inline constexpr std::string_view kTiffCopyExtension = ".tiff";
inline constexpr std::string_view kSampleFileExtension = ".bin";

// The work folder: the folder of the settings file, $XDG_CONFIG_HOME/Quelm/Nivora (with
// ~/.config standing in), without a trailing "/". Empty when the environment gives none.
std::string WorkFolderPath(std::string_view xdgConfigHome, std::string_view home);
std::string WorkFolderPath();

// Creates the work folder (and its parents) when missing, mode 0700, and tightens it to 0700
// when it is open to others. False with `error` set when it does not exist afterwards or is
// not a folder the program can write into.
bool EnsureWorkFolder(const std::string& folder, std::string* error = nullptr);

// The names the command-line image's work files are written ahead under: prefix + process
// id + extension.
inline constexpr std::string_view kPreloadPrefix = ".preload_";

// Removes every file written ahead by another process (the lock holder is the only live one,
// so they are all of processes that are gone); run at every start, before any preload.
void RemoveOrphanedPreloadFiles(const std::string& folder);

// folder + "/" + prefix + two-digit slot + extension.
std::string SlotFilePath(const std::string& folder, std::string_view prefix, int slot,
                         std::string_view extension);
std::string DisplayBitmapPath(const std::string& folder, int slot);
std::string TiffCopyPath(const std::string& folder, int slot);
std::string SampleFilePath(const std::string& folder, int slot);

// The lowest slot 0..7 that slotInUse does not report (its viewer or one of the viewer's
// tool windows still lives) and whose display bitmap name (folder/import_img_NN.bmp) holds
// nothing but perhaps a file: a display bitmap left by a failed import or an earlier run does
// not take a slot, the next import writes over it; a folder or anything else there does.
// False when all eight are taken.
bool FindFreeSlot(const std::string& folder, const std::function<bool(int)>& slotInUse, int& slot);

// Receives "Failed to delete file: <path> (Error code: <errno>)" once per file that could
// not be deleted.
using DeleteFailureSink = std::function<void(const std::string& message)>;

std::string DeleteFailureMessage(const std::string& path, unsigned long errorCode);

// Deletes every file matching `pattern`: a full path whose last component may hold "*" and
// "?" (nothing else is special). Folders are skipped; a file without its owner's write bit
// gets it first. Each failure goes to `onFailure` and the next file is tried. True when no
// delete failed (also when nothing matched).
bool DeleteMatchingFiles(const std::string& pattern, const DeleteFailureSink& onFailure);

// folder + "/import_img_0?.*": every work file of slots 00 to 09 with any extension.
std::string WorkFilesPattern(const std::string& folder);

// The clean-up at start and at exit.
bool DeleteAllWorkFiles(const std::string& folder, const DeleteFailureSink& onFailure);

// The clean-up when a viewer closes: its display bitmap and its data file, each as an exact
// path (an empty path is nothing to delete).
bool DeleteViewerWorkFiles(const std::string& displayBitmapPath, const std::string& dataPath,
                           const DeleteFailureSink& onFailure);

}  // namespace nivora
