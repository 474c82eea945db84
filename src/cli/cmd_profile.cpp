// profile FILE OUT.csv (--row N | --column N) [--region L,T,R,B] [--channel ...]
// [--valid-bits N]: the H-profile (--row) or V-profile (--column) CSV export.
#include <charconv>
#include <cstdio>

#include "analysis/csv_export.h"
#include "analysis/profile_sampling.h"
#include "analysis/profile_view_text.h"
#include "cli/cli_image.h"
#include "cli/cmd_stats.h"

namespace nivora::cli {
namespace {

bool TakeNumber(Args& args, const char* name, std::optional<std::int64_t>& value) {
    std::optional<std::string> text;
    if (!TakeOption(args, name, text)) return false;
    if (!text) return true;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || end != text->data() + text->size()) return false;
    value = v;
    return true;
}

}  // namespace

int RunProfile(const Args& given) {
    Args args = given;
    ImageOptions options;
    std::optional<Region> region;
    std::optional<std::uint32_t> selection;
    std::optional<std::int64_t> row, column;
    if (!TakeValidBits(args, options) || !TakeRegion(args, region) ||
        !TakeChannel(args, selection) || !TakeNumber(args, "--row", row) ||
        !TakeNumber(args, "--column", column) || args.size() != 2 ||
        row.has_value() == column.has_value())
        return UsageError();
    ImportedImage image;
    if (!image.Import(args[0], options, ImportOutputs::PixelsOnly())) return kExitRefused;
    const ImageRecord& record = image.record();
    if (!ChannelFits(selection, record)) return kExitUsage;
    if (region && !RegionFits(*region, record)) return kExitRefused;

    const ProfileDirection d = row ? ProfileDirection::Horizontal : ProfileDirection::Vertical;
    ProfileRegion pr;
    if (region) pr = {true, region->left, region->top, region->right, region->bottom};
    const LineLimits limits = ProfileLineLimits(d, pr, record.width, record.height);
    const std::int64_t line = row ? *row : *column;
    if (line < limits.lower || line > limits.upper) {
        std::fprintf(stderr, "nivora-cli: the %s %lld is outside %s (%d to %d)\n",
                     row ? "row" : "column", static_cast<long long>(line),
                     region ? "the region" : "the image", limits.lower, limits.upper);
        return kExitRefused;
    }
    PixelBuffer pixels;
    if (!LoadPixelsOrReport(image, pixels)) return kExitRefused;
    ProfileTickInputs in;
    in.pixels = &pixels;
    in.width = record.width;
    in.height = record.height;
    in.isColour = record.isColour == 1;
    in.region = pr;
    in.hProfileOpen = row.has_value();
    in.vProfileOpen = column.has_value();
    in.hLineRow = static_cast<std::uint16_t>(row.value_or(0));
    in.vLineColumn = static_cast<std::uint16_t>(column.value_or(0));
    in.hSelection = in.vSelection = *selection;
    ProfileArrays profiles = MakeProfileArrays();
    SampleProfiles(in, profiles);
    const std::size_t base = row ? 0 : 3;
    const std::vector<std::uint16_t>* arrays[3] = {&profiles[base], &profiles[base + 1],
                                                   &profiles[base + 2]};
    const std::string text = ProfileCsvText(arrays, in.isColour, *selection,
                                            ProfileSpanOf(d, pr, record.width, record.height));
    if (!WriteCsvOrReport(args[1], text)) return kExitRefused;
    return kExitOk;
}

}  // namespace nivora::cli
