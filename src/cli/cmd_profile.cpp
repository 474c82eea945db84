// profile FILE OUT.csv (--row N | --column N) [--region L,T,R,B] [--channel ...]
// [--valid-bits N] [--low-bits]: the H-profile (--row) or V-profile (--column) CSV export.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "analysis/csv_export.h"
#include "analysis/profile_sampling.h"
#include "analysis/profile_view_text.h"
#include "cli/cli_args.h"
#include "cli/cli_image.h"
#include "cli/cmd_stats.h"

namespace nivora::cli {
namespace {

// An absent option is a success that leaves value empty, so the caller can still tell whether it
// was given. The range is not judged here but in ProfileOf, once the image size is known.
bool TakeNumber(Args& args, const char* name, std::optional<std::int64_t>& value) {
    std::optional<std::string> text;
    TakeValue(args, name, text);
    if (!text) return true;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
    // check on end. Empty text and numbers too large for 64 bits are caught by ec.
    if (ec != std::errc() || end != text->data() + text->size()) return false;
    value = v;
    return true;
}

}  // namespace

namespace {

// RunProfile lets a request through only with exactly one of row and column set, and ProfileOf
// relies on that: it reads *column whenever row is empty.
struct ProfileRequest {
    std::optional<Region> region;
    std::optional<std::uint32_t> selection;
    std::optional<std::int64_t> row, column;
};

// The request is taken by value because ChannelFits may write the default channel into selection.
// Each page thus starts from what the user gave, and a mono page cannot pass its default on to a
// colour one.
int ProfileOf(const std::string& path, const std::string& out, const ImageOptions& options,
              ProfileRequest request) {
    const std::optional<Region>& region = request.region;
    std::optional<std::uint32_t>& selection = request.selection;
    const std::optional<std::int64_t>& row = request.row;
    const std::optional<std::int64_t>& column = request.column;
    ImportedImage image;
    if (!image.Import(path, options, ImportOutputs::Streamed())) return kExitRefused;
    const ImageRecord& record = image.record();
    // Has to follow the import, as the default channel depends on the image's colour, and to
    // precede the uses of *selection below.
    if (!ChannelFits(selection, record)) return kExitUsage;
    if (region && !RegionFits(*region, record)) return kExitRefused;

    const ProfileDirection d = row ? ProfileDirection::Horizontal : ProfileDirection::Vertical;
    ProfileRegion pr;
    if (region) pr = {true, region->left, region->top, region->right, region->bottom};
    const LineLimits limits = ProfileLineLimits(d, pr, record.width, record.height);
    const std::int64_t line = row ? *row : *column;
    // The narrowing casts and the offset into each row further down have no check of their own;
    // they depend on the line being inside the limits here.
    if (line < limits.lower || line > limits.upper) {
        std::fprintf(stderr, "nivora-cli: the %s %lld is outside %s (%d to %d)\n",
                     row ? "row" : "column", static_cast<long long>(line),
                     region ? "the region" : "the image", limits.lower, limits.upper);
        return kExitRefused;
    }
    // Only the line is kept: the row itself, or the column gathered from the rows it crosses,
    // as a one-row or one-column image with the region's span along it.
    const std::uint32_t planes = record.isColour ? 3 : 1;
    ProfileTickInputs in;
    in.width = row ? record.width : 1;
    in.height = row ? 1 : record.height;
    in.isColour = record.isColour == 1;
    in.region = pr;
    // The region is flattened across the line to match the one-line image. Region 10,20,50,60
    // becomes 10,0,50,0 for a row and 0,20,0,60 for a column.
    if (row) in.region.top = in.region.bottom = 0;
    else in.region.left = in.region.right = 0;
    in.hProfileOpen = row.has_value();
    in.vProfileOpen = column.has_value();
    in.hSelection = in.vSelection = *selection;
    // For a 640 x 480 colour image this is 1,920 samples for a row and 1,440 for a column. Column
    // entries outside the region's rows are never read and stay 0.
    PixelBuffer lineSamples(std::size_t{in.width} * in.height * planes, 0);
    in.pixels = &lineSamples;
    const std::size_t rowSamples = std::size_t{record.width} * planes;
    // The range is half open while region->bottom is inclusive, hence the + 1: row 30 reads 30 to
    // 31, and a column in a region from 20 to 60 reads 20 to 61.
    const auto first = static_cast<std::uint32_t>(row ? *row : region ? region->top : 0);
    const auto end = static_cast<std::uint32_t>(row      ? *row + 1
                                                : region ? region->bottom + 1
                                                         : record.height);
    const bool read = image.ForEachRows(first, end, [&](const SampleRows& rows, std::size_t) {
        for (std::uint32_t r = 0; r < rows.count; ++r) {
            const std::uint16_t* src = rows.samples + r * rowSamples;
            if (row) {
                std::copy(src, src + rowSamples, lineSamples.data());
            } else {
                // Samples are interleaved, so column 100 of a colour image starts at sample 300 of
                // its row. They are stored under the row's number in the image, not its place in
                // the batch, because in.region keeps the image's top and bottom.
                const std::uint16_t* at = src + static_cast<std::size_t>(*column) * planes;
                std::copy(at, at + planes,
                          lineSamples.data() + std::size_t{rows.first + r} * planes);
            }
        }
    });
    // The CSV is written only after the whole line has been gathered, so a failed read leaves no
    // partial export.
    if (!read) {
        std::fputs(kChangedFileText, stderr);
        return kExitRefused;
    }
    ProfileArrays profiles = MakeProfileArrays();
    SampleProfiles(in, profiles);
    // The horizontal profile's three planes are arrays 0 to 2, the vertical one's are 3 to 5.
    const std::size_t base = row ? 0 : 3;
    const std::vector<std::uint16_t>* arrays[3] = {&profiles[base], &profiles[base + 1],
                                                   &profiles[base + 2]};
    // The span is taken from pr and the full image size, not from the flattened region in the
    // one-line image.
    const std::string text = ProfileCsvText(arrays, in.isColour, *selection,
                                            ProfileSpanOf(d, pr, record.width, record.height));
    if (!WriteCsvOrReport(PagedPath(out, options), text)) return kExitRefused;
    return kExitOk;
}

}  // namespace

// Comparing the two has_value() results refuses both --row with --column and neither of them.
int RunProfile(const Args& given) {
    static constexpr OptionSpec kOptions[] = {{"--row", true},     {"--column", true},
                                              {"--region", true},  {"--channel", true},
                                              kValidBitsOption, kLowBitsOption, kRawOption,
                                              kPageOption,      kPagesOption};
    Args options, args;
    ImageOptions imageOptions;
    std::optional<Region> region;
    std::optional<std::uint32_t> selection;
    std::optional<std::int64_t> row, column;
    if (!SplitOptions(given, kOptions, options, args) || !TakeImageOptions(options, imageOptions) ||
        !TakePages(options, imageOptions) ||
        !TakeRegion(options, region) || !TakeChannel(options, selection) ||
        !TakeNumber(options, "--row", row) || !TakeNumber(options, "--column", column) ||
        args.size() != 2 || row.has_value() == column.has_value())
        return UsageError();
    // Positional initialisation: the order must follow the fields of ProfileRequest.
    const ProfileRequest request{region, selection, row, column};
    // With --pages all, each page's CSV beside the others, named after its page.
    return WorstOverPages(args[0], imageOptions, [&](const ImageOptions& page) {
        return ProfileOf(args[0], args[1], page, request);
    });
}

}  // namespace nivora::cli
