// save-region FILE OUT --region L,T,R,B [--valid-bits N]: the region image as the viewer's
// region save writes it for that source.
#include <cstdio>
#include <optional>

#include "cli/cli_commands.h"
#include "cli/cli_image.h"
#include "cli/cmd_stats.h"
#include "imagefile/image_save.h"
#include "viewer/region_save.h"

namespace nivora::cli {
namespace {

bool InsideImage(const Region& r, const ImageRecord& record) {
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
           r.right < record.width && r.bottom < record.height;
}

}  // namespace

int RunSaveRegion(const Args& given) {
    Args args = given;
    ImageOptions options;
    std::optional<std::string> regionText;
    if (!TakeValidBits(args, options) || !TakeOption(args, "--region", regionText) || !regionText ||
        args.size() != 2)
        return UsageError();
    Region region;
    if (!ParseRegion(*regionText, region)) return UsageError();

    ImportedImage image;
    if (!image.Import(args[0], options)) return kExitRefused;
    if (!InsideImage(region, image.record())) {
        std::fprintf(stderr, "nivora-cli: the region is not inside the %ux%u image\n",
                     static_cast<unsigned>(image.record().width),
                     static_cast<unsigned>(image.record().height));
        return kExitUsage;
    }
    PixelBuffer pixels;
    if (!LoadPixelsOrReport(image, pixels)) return kExitRefused;
    const RegionSaveJob job = MakeRegionSaveJob(pixels, image.record(), region);
    if (job.data.samples.empty() || !SaveImage(job.header, job.data, args[1])) {
        std::fprintf(stderr, "nivora-cli: cannot write %s\n", args[1].c_str());
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace nivora::cli
