// save-region FILE OUT --region L,T,R,B [--valid-bits N] [--page N | --pages all]: the region
// image as the viewer's region save writes it for that source (and page).
#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/cli_commands.h"
#include "cli/cli_image.h"
#include "cli/cmd_stats.h"
#include "imagefile/image_save.h"
#include "viewer/region_save.h"

namespace nivora::cli {

namespace {

int SaveRegionOf(const std::string& path, const std::string& out, const ImageOptions& options,
                 const Region& region) {
    ImportedImage image;
    if (!image.Import(path, options)) return kExitRefused;
    // A region the image does not hold is a refused value, as for stats and histogram.
    if (!RegionFits(region, image.record())) return kExitRefused;
    PixelBuffer pixels;
    if (!LoadPixelsOrReport(image, pixels)) return kExitRefused;
    const RegionSaveJob job = MakeRegionSaveJob(pixels, image.record(), region);
    const std::string target = PagedPath(out, options);
    if (job.data.samples.empty() || !SaveImage(job.header, job.data, target)) {
        std::fprintf(stderr, "nivora-cli: cannot write %s\n", target.c_str());
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace

int RunSaveRegion(const Args& given) {
    Args args = given;
    ImageOptions options;
    std::optional<std::string> regionText;
    if (!TakeValidBits(args, options) || !TakePages(args, options) ||
        !TakeOption(args, "--region", regionText) || !regionText || args.size() != 2)
        return UsageError();
    Region region;
    if (!ParseRegion(*regionText, region)) return UsageError();
    if (!options.allPages) return SaveRegionOf(args[0], args[1], options, region);
    // Each page's region image beside the others, named after its page.
    int code = kExitOk;
    for (std::size_t p = 1; p <= PageCountOf(args[0]); ++p) {
        ImageOptions page = options;
        page.page = p;
        code = std::max(code, SaveRegionOf(args[0], args[1], page, region));
    }
    return code;
}

}  // namespace nivora::cli
