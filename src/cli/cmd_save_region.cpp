// save-region FILE OUT --region L,T,R,B [--valid-bits N] [--low-bits] [--page N | --pages all]:
// the region image (of the page) as the viewer's region save writes it for that source, in
// the kind OUT's extension names
// (.bmp, .tif, .tiff); any other name gets the source's kind, as in the viewer.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_image.h"
#include "cli/cmd_stats.h"
#include "imagefile/image_kind.h"
#include "imagefile/image_save.h"
#include "imagefile/text_helpers.h"
#include "viewer/region_save.h"

namespace nivora::cli {
namespace {

std::string LowerExtension(const std::string& path) {
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The job turned to the kind the name asks for. False, after saying why, when the samples do
// not fit that kind: a BMP holds 8 bits a sample, and nothing is scaled away unasked.
bool ToNamedKind(const std::string& out, const ImageRecord& record, RegionSaveJob& job) {
    const std::string ext = LowerExtension(out);
    const bool bmpSource = IsBmpKind(record.fileKind);
    const std::uint32_t bits = bmpSource ? 8 : record.validBits;
    if (ext == "bmp") {
        if (bits > 8) {
            std::fprintf(stderr,
                         "nivora-cli: %s: a BMP holds 8 bits a sample and this image has %u valid "
                         "bits; name a .tif to keep them\n",
                         out.c_str(), static_cast<unsigned>(bits));
            return false;
        }
        job.data.asTiff = 0;
        job.header.bitsPerSample = bits;
    } else if (ext == "tif" || ext == "tiff") {
        if (job.data.asTiff == 0) job.header.bitsPerSample = bits;
        job.data.asTiff = 1;
    }
    return true;
}

int SaveRegionOf(const std::string& path, const std::string& given, const ImageOptions& options,
                 const Region& region) {
    const std::string out = PagedPath(given, options);
    ImportedImage image;
    if (!image.Import(path, options)) return kExitRefused;
    // A region the image does not hold is a refused value, as for stats and histogram.
    if (!RegionFits(region, image.record())) return kExitRefused;
    PixelBuffer pixels;
    if (!LoadPixelsOrReport(image, pixels)) return kExitRefused;
    RegionSaveJob job = MakeRegionSaveJob(pixels, image.record(), region);
    if (!ToNamedKind(out, image.record(), job)) return kExitRefused;
    errno = 0;
    if (job.data.samples.empty() || !SaveImage(job.header, job.data, out)) {
        std::fputs(CannotWriteText(out, errno).c_str(), stderr);
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace

int RunSaveRegion(const Args& given) {
    static constexpr OptionSpec kOptions[] = {{"--region", true}, kValidBitsOption, kLowBitsOption,
                                              kRawOption,         kPageOption,      kPagesOption};
    Args flags, args;
    ImageOptions options;
    std::optional<std::string> regionText;
    if (!SplitOptions(given, kOptions, flags, args) || !TakeImageOptions(flags, options) ||
        !TakePages(flags, options))
        return UsageError();
    TakeValue(flags, "--region", regionText);
    if (!regionText || args.size() != 2) return UsageError();
    Region region;
    if (!ParseRegion(*regionText, region)) return UsageError();
    // With --pages all, each page's region image beside the others, named after its page.
    return WorstOverPages(args[0], options, [&](const ImageOptions& page) {
        return SaveRegionOf(args[0], args[1], page, region);
    });
}

}  // namespace nivora::cli
