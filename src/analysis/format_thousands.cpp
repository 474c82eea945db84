/*
 * Splits a count into groups of three digits and joins them from the first non-zero group on.
 */
#include "analysis/format_thousands.h"

#include <cstdio>

namespace nivora {

std::string FormatThousands(std::uint32_t v) {
    if (v > 1000000000u) return "---";
    const std::uint32_t groups[4] = {v / 1000000000u, v / 1000000u % 1000, v / 1000 % 1000,
                                     v % 1000};
    // Stays 3 when the higher groups are all zero, so 0 still prints; 1000005 starts at group 1
    // and gives "  1,000,005".
    int first = 3;
    for (int i = 0; i < 3; ++i) {
        if (groups[i] != 0) {
            first = i;
            break;
        }
    }
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3u", groups[first]);
    std::string out = buf;
    for (int i = first + 1; i < 4; ++i) {
        std::snprintf(buf, sizeof buf, ",%03u", groups[i]);
        out += buf;
    }
    return out;
}

}  // namespace nivora
