/*
 * Formats the saturation count and the focus figure and joins them into the caption's suffix.
 */
#include "viewer/aids/aid_texts.h"

#include <cstdio>

namespace nivora {

std::string SaturationText(const SaturationCount& c) {
    // An empty area shows 0.0 instead of dividing by zero; 673 of 10240 pixels give 6.57, printed
    // as 6.6.
    const double share =
        c.pixels == 0 ? 0.0 : 100.0 * static_cast<double>(c.top) / static_cast<double>(c.pixels);
    char buf[64];
    std::snprintf(buf, sizeof buf, "sat %llu (%.1f %%)", static_cast<unsigned long long>(c.top),
                  share);
    return buf;
}

std::string FocusText(std::optional<double> focus) {
    if (!focus) return "focus -";
    char buf[64];
    std::snprintf(buf, sizeof buf, "focus %.1f", *focus);
    return buf;
}

std::string AidCaptionSuffix(const SaturationCount& count, std::optional<double> focus) {
    return "  " + SaturationText(count) + "  " + FocusText(focus);
}

}  // namespace nivora
