#include "settings/settings_scan.h"

#include "settings/app_settings.h"
#include "settings/settings_file.h"

namespace nivora {

KeyScan ScanForKey(const std::string& text, const std::string& key) {
    KeyScan scan;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return scan;  // missing
        const std::size_t length = end - start;
        if (length >= key.size() && text.compare(start, key.size(), key) == 0) {
            scan.lineStart = start;
            scan.lineEnd = end;
            // A line past the limit is refused rather than cut: a cut value would be
            // written back as the truth.
            scan.status = CountCharacters(text, start, end) > kSettingsLineLimit
                              ? KeyScanStatus::kLineTooLong
                              : KeyScanStatus::kFound;
            return scan;
        }
        if (text.compare(start, length, ".END") == 0 && length == 4) return scan;  // missing
        start = end + 1;
    }
}

}  // namespace nivora
