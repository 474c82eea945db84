// histogram FILE... OUT [--files-from LIST] [--region L,T,R,B] [--channel ...] [--valid-bits N]
// [--low-bits] [--json]: the
// histogram window's CSV export for that selection, counted while the file is read. With one
// FILE, OUT is the CSV file; with several, OUT is a folder that receives each file's CSV
// under the name the window's export proposes for it.
#include <cerrno>
#include <cstdio>
#include <set>

#include "analysis/csv_export.h"
#include "analysis/histogram_compute.h"
#include "analysis/level_depth.h"
#include "analysis/path_helpers.h"
#include "cli/cli_args.h"
#include "cli/cli_files.h"
#include "cli/cli_json.h"
#include "cli/cmd_stats.h"
#include "imagefile/text_helpers.h"

namespace nivora::cli {
namespace {

struct HistogramRequest {
    ImageOptions options;
    std::optional<Region> region;
    std::optional<std::uint32_t> selection;
    std::string out;
    bool intoFolder = false;
};

// The counts the CSV shows, as JSON: one array a column, in the CSV's order.
std::string JsonCounts(const HistogramArrays& h, bool isColour, std::uint32_t selection,
                       std::uint32_t bins) {
    struct Column {
        const char* name;
        std::uint32_t plane;
    };
    std::vector<Column> columns;
    if (!isColour) columns = {{"mono", 0}};
    else if (selection == kChannelAll) columns = {{"red", 2}, {"green", 1}, {"blue", 0}};
    else
        columns = {{selection == kChannelRed     ? "red"
                    : selection == kChannelGreen ? "green"
                                                 : "blue",
                    PlaneForSelection(selection)}};
    std::string out = "[";
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::string counts = "[";
        for (std::uint32_t v = 0; v < bins; ++v) {
            if (v > 0) counts += ",";
            counts += std::to_string(h[columns[c].plane][v]);
        }
        if (c > 0) out += ",";
        out += JsonObject().Text("channel", columns[c].name).Raw("counts", counts + "]").Close();
    }
    return out + "]";
}

FileResult HistogramOf(const std::string& path, const HistogramRequest& request) {
    FileResult result;
    ImportedImage image;
    RegionCounts counts;
    std::optional<std::uint32_t> selection = request.selection;
    if (!ImportAndCount(path, request.options, request.region, &selection, image, counts, result))
        return result;
    const ImageRecord& record = image.record();
    JsonObject json;
    json.Text("file", path);
    if (request.options.page) json.Number("page", *request.options.page);
    // The viewer's arrays hold the bins of its depth; levels above it stay empty.
    const std::uint32_t held = BinCountForBits(record.bitsPerSample);
    for (auto& table : counts.tables) std::fill(table.begin() + held, table.end(), 0);
    const bool colour = record.isColour == 1;
    const std::uint32_t depth = LevelDepth(record);
    const std::string csv = PagedPath(
        request.intoFolder
            ? request.out + "/" + HistogramCsvName(FileNameOf(path), colour, *selection)
            : request.out,
        request.options);
    errno = 0;
    if (!WriteCsvFile(csv, HistogramCsvText(counts.tables, colour, *selection, depth))) {
        result.code = kExitRefused;
        result.err = CannotWriteText(csv, errno);
        result.json = json.Text("error", ErrorText(result.err)).Close();
        return result;
    }
    if (request.intoFolder || request.options.allPages)
        result.out = PageLine(request.options) + csv + "\n";
    result.json = json.Text("csv", csv)
                      .Number("bins", BinsShown(depth))
                      .Raw("columns", JsonCounts(counts.tables, colour, *selection,
                                                 std::min(BinsShown(depth), held)))
                      .Close();
    return result;
}

}  // namespace

int RunHistogram(const Args& given) {
    static constexpr OptionSpec kOptions[] = {
        kJsonOption, {"--region", true}, {"--channel", true}, kValidBitsOption, kLowBitsOption,
        kRawOption,  kFilesFromOption,   kPageOption,         kPagesOption};
    Args options, args;
    HistogramRequest request;
    bool listed = false;
    if (!SplitOptions(given, kOptions, options, args) ||
        !TakeImageOptions(options, request.options) || !TakePages(options, request.options) ||
        !TakeRegion(options, request.region) ||
        !TakeChannel(options, request.selection))
        return UsageError();
    const bool json = TakeJson(options);
    if (args.empty()) return UsageError();
    request.out = args.back();
    args.pop_back();
    if (!TakeFilesFrom(options, args, listed)) return kExitRefused;
    if (args.empty() && !listed) return UsageError();
    // A list may name any number of files: OUT is then always the folder.
    request.intoFolder = args.size() > 1 || listed;
    if (request.intoFolder) {
        // Each file's CSV is named after the file: two files of one name would share it.
        std::set<std::string> names;
        for (const std::string& file : args) {
            const std::string base = BaseNameOf(FileNameOf(file));
            if (!names.insert(base).second) {
                std::fprintf(stderr, "nivora-cli: two files have the base name %s\n", base.c_str());
                return kExitUsage;
            }
        }
    }
    return RunForEachFile(args, json, [&](const std::string& path) {
        return ForEachPage(path, request.options, [&](const ImageOptions& page) {
            HistogramRequest one = request;
            one.options = page;
            return HistogramOf(path, one);
        });
    });
}

}  // namespace nivora::cli
