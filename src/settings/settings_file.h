#pragma once
// Reading and writing the settings file as a whole text. On disk the text is UTF-8 with a
// byte-order mark and CR LF line ends; in memory it has line feeds only and no mark.

#include <cstddef>
#include <functional>
#include <string>

namespace nivora {

enum class SettingsReadStatus {
    kOk,
    kCannotOpen,  // missing, a folder, or no permission
    kTooShort,    // fewer than 2 characters
    kTooLong,     // over kSettingsTextLimit characters
};

// Characters (code points) of a UTF-8 text; a stray byte counts as one.
std::size_t CountCharacters(const std::string& text, std::size_t from = 0,
                            std::size_t to = std::string::npos);

SettingsReadStatus ReadSettingsText(const std::string& path, std::string& text);

// Writes the text (mark added, line feeds made CR LF) to a temporary file in the same folder
// ("Nivora.ini.new", made new whatever was there) and renames it over the file, so that the
// old file stays whole until the new one is complete on disk. A symbolic link is followed,
// the file it names replaced; a new file is 0600, an existing one keeps its mode.
// A read-only file is not replaced: the write fails with EACCES and the file stays as it is.
bool WriteSettingsText(const std::string& path, const std::string& text);

// An existing file (a link followed) without any write bit, or one this process may not
// write. A missing file or a folder is not read-only.
bool IsReadOnlySettingsFile(const std::string& path);

// Removes what is under the temporary file's name: the leftover of a write that a kill or a
// crash interrupted, or anything else (a link, an empty folder) that would block the writes.
// False, with *problem telling what and why, when it stays.
bool RemoveLeftoverSettingsWrite(const std::string& path, std::string* problem = nullptr);

// Every chunk of a write goes through this function; it returns the bytes written or -1
// with errno set, like write(2). Empty restores the real write. For tests that need a full
// disk or a crash in the middle of a write.
using SettingsWriteHook = std::function<long(int fd, const char* data, std::size_t size)>;
void SetSettingsWriteHook(SettingsWriteHook hook);

}  // namespace nivora
