#pragma once
// Operating-system services without any toolkit: the single-instance lock, the program's
// folders and the file operations the program needs.
#include <string>

namespace nivora::system {

enum class LockResult { Acquired, AlreadyHeld, Error };

// Takes an exclusive lock on "Nivora.exe.lock" in the work folder and holds it for the life
// of the process; the kernel releases it on any exit. The lock lives in the folder it
// protects, so every instance that would share the work files and the settings file meets
// it, whatever else its environment says.
LockResult AcquireSingleInstanceLock();
// The same in a given folder; *error gets the errno of an Error.
LockResult AcquireSingleInstanceLockIn(const std::string& folder, int* error = nullptr);
// folder + "/Nivora.exe.lock".
std::string LockFilePath(const std::string& folder);

// $XDG_CONFIG_HOME/Quelm/Nivora (default ~/.config/Quelm/Nivora; a relative XDG_CONFIG_HOME
// counts as unset), no trailing "/"; empty when no folder is known. WorkFolder also makes it
// private (MakePrivateFolder), and is empty when that fails.
std::string WorkFolderPath();
std::string WorkFolder();

// Creates the folder and its missing parents with mode 0700, and takes the group's and
// others' rights away from the folder itself when it has them. 0 or the errno of the failure
// (ENOTDIR when something else is there).
int MakePrivateFolder(const std::string& folder);
// The user's Documents and Pictures folders (the XDG user folders), no trailing "/".
// Empty when they cannot be found.
std::string DocumentsFolder();
std::string PicturesFolder();

// Deletes a file even when its write bit is off (the owner's write bit is set first).
// Returns 0 or the errno of the failure.
int DeleteFileForce(const std::string& path);
// Copies a file, replacing the destination. Returns 0 or the errno of the failure.
int CopyFile(const std::string& source, const std::string& destination);

bool FileExists(const std::string& path);  // exists and is not a folder
bool DirectoryExists(const std::string& path);

}  // namespace nivora::system
