// save-region FILE OUT --region L,T,R,B [--valid-bits N]: the region image as the viewer's
// region save writes it for that source.
#include <cerrno>
#include <cstdio>
#include <optional>

#include "cli/cli_commands.h"
#include "cli/cli_image.h"
#include "cli/cmd_stats.h"
#include "imagefile/image_save.h"
#include "viewer/region_save.h"

namespace nivora::cli {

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
    // A region the image does not hold is a refused value, as for stats and histogram.
    if (!RegionFits(region, image.record())) return kExitRefused;
    PixelBuffer pixels;
    if (!LoadPixelsOrReport(image, pixels)) return kExitRefused;
    const RegionSaveJob job = MakeRegionSaveJob(pixels, image.record(), region);
    errno = 0;
    if (job.data.samples.empty() || !SaveImage(job.header, job.data, args[1])) {
        std::fputs(CannotWriteText(args[1], errno).c_str(), stderr);
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace nivora::cli
