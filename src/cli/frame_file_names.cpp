/*
 * Splits a file name pattern with at most one %d or %0Nd counter into the text before and after
 * it, then builds each frame's name by putting the zero-padded index between the two.
 */
#include "cli/frame_file_names.h"

namespace nivora::cli {

std::optional<FrameNamePattern> ParseFrameNamePattern(const std::string& pattern) {
    FrameNamePattern p;
    std::string* part = &p.before;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            *part += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            *part += '%';
            ++i;
            continue;
        }
        // A width counts only after a leading 0: %04d gives 4 and %d gives 0, while %4d and %0d
        // are refused.
        std::size_t j = i + 1;
        int width = 0;
        if (j < pattern.size() && pattern[j] == '0') {
            ++j;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && width < 100)
                width = width * 10 + (pattern[j++] - '0');
            if (width == 0 || width > 20) return std::nullopt;
        }
        // Refuses a second counter as well as a lone % at the end.
        if (j >= pattern.size() || pattern[j] != 'd' || p.counter) return std::nullopt;
        p.counter = true;
        p.width = width;
        part = &p.after;
        i = j;
    }
    return p;
}

std::string FrameFileName(const FrameNamePattern& pattern, unsigned index) {
    if (!pattern.counter) return pattern.before;
    std::string digits = std::to_string(index);
    // The width is a minimum: at width 3, 7 becomes 007 and 1234 stays whole.
    if (static_cast<int>(digits.size()) < pattern.width)
        digits.insert(0, std::size_t(pattern.width) - digits.size(), '0');
    return pattern.before + digits + pattern.after;
}

}  // namespace nivora::cli
