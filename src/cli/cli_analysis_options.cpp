// The options and checks the analysis commands share, and the steps they take alike.
#include <charconv>
#include <cstdio>

#include "analysis/csv_export.h"
#include "cli/cli_image.h"
#include "cli/cmd_stats.h"

namespace nivora::cli {

bool ParseRegion(const std::string& text, Region& region) {
    std::int32_t v[4] = {};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc()) return false;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    if (p != end) return false;
    region = Region{v[0], v[1], v[2], v[3]};
    return true;
}

bool TakeRegion(Args& args, std::optional<Region>& region) {
    std::optional<std::string> text;
    if (!TakeOption(args, "--region", text)) return false;
    if (!text) return true;
    Region parsed;
    if (!ParseRegion(*text, parsed)) return false;
    region = parsed;
    return true;
}

bool TakeChannel(Args& args, std::optional<std::uint32_t>& selection) {
    std::optional<std::string> text;
    if (!TakeOption(args, "--channel", text)) return false;
    if (!text) return true;
    static const std::pair<const char*, std::uint32_t> kNames[] = {
        {"mono", 0}, {"r", 1}, {"g", 2}, {"b", 3}, {"rgb", 4}};
    for (const auto& [name, value] : kNames) {
        if (*text == name) {
            selection = value;
            return true;
        }
    }
    return false;
}

bool RegionFits(const Region& r, const ImageRecord& record) {
    if (r.left > r.right || r.top > r.bottom) {
        std::fprintf(stderr, "nivora-cli: the region needs left <= right and top <= bottom\n");
        return false;
    }
    if (r.left < 0 || r.top < 0 || r.right >= record.width || r.bottom >= record.height) {
        std::fprintf(stderr, "nivora-cli: the region is not inside the %ux%u image\n",
                     static_cast<unsigned>(record.width), static_cast<unsigned>(record.height));
        return false;
    }
    return true;
}

bool ChannelFits(std::optional<std::uint32_t>& selection, const ImageRecord& record) {
    if (!selection) {
        selection = record.isColour ? 4u : 0u;
        return true;
    }
    if (record.isColour != (*selection != 0)) {
        std::fprintf(stderr, record.isColour
                                 ? "nivora-cli: a colour image has channels r, g, b, rgb\n"
                                 : "nivora-cli: a monochrome image has only the channel mono\n");
        return false;
    }
    return true;
}

HistogramTickInputs HistogramInputsFor(const PixelBuffer& pixels, const ImageRecord& record,
                                       const std::optional<Region>& region) {
    HistogramTickInputs in;
    in.pixels = &pixels;
    in.width = record.width;
    in.height = record.height;
    in.isColour = record.isColour == 1;
    in.bits = record.bitsPerSample;
    if (region) {
        in.regionOn = true;
        in.left = region->left;
        in.top = region->top;
        in.right = region->right;
        in.bottom = region->bottom;
    }
    return in;
}

bool WriteCsvOrReport(const std::string& path, const std::string& text) {
    if (WriteCsvFile(path, text)) return true;
    std::fprintf(stderr, "nivora-cli: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace nivora::cli
