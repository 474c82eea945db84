// stats FILE... [--region L,T,R,B] [--valid-bits N] [--json]: the statistics window's
// figures, as the viewer's tick computes them, counted while the file is read.
#include "cli/cmd_stats.h"

#include <cstdio>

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
    const ImageRecord& record = image.record();
    static const char* const kColourNames[] = {"blue", "green", "red", "all"};
    const int lines = record.isColour ? 4 : 1;
    std::string channels = "[";
    for (int i = 0; i < lines; ++i) {
        const SampleStats& s = counts.stats[i];
        const char* name = record.isColour ? kColourNames[i] : "mono";
        char line[160];
        std::snprintf(line, sizeof line, "%s min=%u max=%u mean=%.3f std=%.3f\n", name,
                      static_cast<unsigned>(s.minimum), static_cast<unsigned>(s.maximum), s.mean,
                      s.stdDev);
        result.out += line;
        if (i > 0) channels += ",";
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
    Args args = given;
    ImageOptions options;
    std::optional<Region> region;
    const bool json = TakeJson(args);
    if (!TakeValidBits(args, options) || !TakeRegion(args, region) || args.empty())
        return UsageError();
    return RunForEachFile(args, json,
                          [&](const std::string& path) { return StatsOf(path, options, region); });
}

}  // namespace nivora::cli
