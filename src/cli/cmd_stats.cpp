// stats FILE [--region L,T,R,B] [--valid-bits N]: the statistics window's figures, from the
// viewer's tick computation.
#include "cli/cmd_stats.h"

#include <charconv>
#include <cstdio>

#include "analysis/histogram_compute.h"
#include "cli/cli_image.h"

namespace nivora::cli {

bool TakeRegion(Args& args, std::optional<Region>& region) {
    std::optional<std::string> text;
    if (!TakeOption(args, "--region", text)) return false;
    if (!text) return true;
    std::int32_t v[4] = {};
    const char* p = text->data();
    const char* end = p + text->size();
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
        std::fprintf(stderr, record.isColour ? "nivora-cli: a colour image has channels r, g, b, rgb\n"
                                             : "nivora-cli: a monochrome image has only the channel mono\n");
        return false;
    }
    return true;
}

int RunStats(const Args& given) {
    Args args = given;
    ImageOptions options;
    std::optional<Region> region;
    if (!TakeValidBits(args, options) || !TakeRegion(args, region) || args.size() != 1)
        return UsageError();
    ImportedImage image;
    if (!image.Import(args[0], options, ImportOutputs::PixelsOnly())) return kExitRefused;
    ImageRecord record = image.record();
    if (region && !RegionFits(*region, record)) return kExitRefused;
    PixelBuffer pixels;
    if (!image.LoadPixels(pixels)) {
        std::fprintf(stderr, "nivora-cli: not enough memory for the image\n");
        return kExitRefused;
    }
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
    HistogramArrays unused;  // the bins are not asked for
    std::uint8_t pending = 0;
    HistogramComputer computer;
    computer.Update(in, unused, record, pending);
    static const char* const kColourNames[] = {"blue", "green", "red", "all"};
    const int lines = record.isColour ? 4 : 1;
    for (int i = 0; i < lines; ++i)
        std::printf("%s min=%u max=%u mean=%.3f std=%.3f\n", record.isColour ? kColourNames[i] : "mono",
                    static_cast<unsigned>(record.statMin[i]), static_cast<unsigned>(record.statMax[i]),
                    record.statMean[i], record.statStd[i]);
    return kExitOk;
}

}  // namespace nivora::cli
