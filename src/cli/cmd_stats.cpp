// stats FILE... [--files-from LIST] [--region L,T,R,B] [--valid-bits N] [--low-bits] [--json]:
// the statistics window's figures, as the viewer's tick computes them, counted while the file
// is read. Colour channels come red, green, blue, then all three.
#include "cli/cmd_stats.h"

#include <cstdio>

#include "cli/cli_args.h"
#include "cli/cli_files.h"
#include "cli/cli_json.h"

namespace nivora::cli {
namespace {

FileResult StatsOf(const std::string& path, const ImageOptions& options,
                   const std::optional<Region>& region) {
    FileResult result;
    ImportedImage image;
    // Only the statistics are printed: the tables stay with the thread for its next file.
    static thread_local RegionCounts counts;
    if (!ImportAndCount(path, options, region, nullptr, image, counts, result)) return result;
    JsonObject json;
    json.Text("file", path);
    if (options.page) json.Number("page", *options.page);
    result.out += PageLine(options);
    const ImageRecord& record = image.record();
    // In the order people read them; the statistics index by plane (blue first).
    static const char* const kColourNames[] = {"blue", "green", "red", "all"};
    static const int kReadOrder[] = {2, 1, 0, 3};
    const int lines = record.isColour ? 4 : 1;
    std::string channels = "[";
    for (int line = 0; line < lines; ++line) {
        const int i = record.isColour ? kReadOrder[line] : 0;
        const SampleStats& s = counts.stats[i];
        const char* name = record.isColour ? kColourNames[i] : "mono";
        char text[160];
        std::snprintf(text, sizeof text, "%s min=%u max=%u mean=%.3f std=%.3f\n", name,
                      static_cast<unsigned>(s.minimum), static_cast<unsigned>(s.maximum), s.mean,
                      s.stdDev);
        result.out += text;
        if (line > 0) channels += ",";
        channels += JsonObject()
                        .Text("channel", name)
                        .Number("min", s.minimum)
                        .Number("max", s.maximum)
                        .Real("mean", s.mean)
                        .Real("std", s.stdDev)
                        .Close();
    }
    json.Number("width", record.width).Number("height", record.height);
    if (region) {
        std::string corners = "[";
        for (const std::int32_t v : {region->left, region->top, region->right, region->bottom}) {
            if (corners.size() > 1) corners += ",";
            corners += std::to_string(v);
        }
        json.Raw("region", corners + "]");
    }
    result.json = json.Raw("channels", channels + "]").Close();
    return result;
}

}  // namespace

int RunStats(const Args& given) {
    static constexpr OptionSpec kOptions[] = {
        kJsonOption, {"--region", true}, kValidBitsOption, kLowBitsOption,
        kRawOption,  kFilesFromOption,   kPageOption,      kPagesOption};
    Args args, files;
    ImageOptions options;
    std::optional<Region> region;
    bool listed = false;
    if (!SplitOptions(given, kOptions, args, files) || !TakeImageOptions(args, options) ||
        !TakePages(args, options) || !TakeRegion(args, region))
        return UsageError();
    const bool json = TakeJson(args);
    if (!TakeFilesFrom(args, files, listed)) return kExitRefused;
    if (files.empty() && !listed) return UsageError();
    return RunForEachFile(files, json, [&](const std::string& path) {
        return ForEachPage(path, options,
                           [&](const ImageOptions& page) { return StatsOf(path, page, region); });
    });
}

}  // namespace nivora::cli
