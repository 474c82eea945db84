#pragma once
// The line scanner behind every key operation: finds the first line that starts with the
// key, stopping at ".END". Keys include their "=" and are compared case-sensitively at the
// very start of a line only.

#include <cstddef>
#include <string>

namespace nivora {

enum class KeyScanStatus {
    kFound,
    kMissing,      // ".END" or the end of the text came first
    kLineTooLong,  // the key's line is over kSettingsLineLimit characters
};

struct KeyScan {
    KeyScanStatus status = KeyScanStatus::kMissing;
    std::size_t lineStart = 0;  // byte offset of the key's line
    std::size_t lineEnd = 0;    // byte offset of its line feed
};

// A final fragment without a line feed is never examined.
KeyScan ScanForKey(const std::string& text, const std::string& key);

}  // namespace nivora
