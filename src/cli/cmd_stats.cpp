// stats FILE [--region L,T,R,B] [--valid-bits N]: the statistics window's figures, from the
// viewer's tick computation.
#include "cli/cmd_stats.h"

#include <cstdio>

#include "analysis/histogram_compute.h"
#include "cli/cli_image.h"

namespace nivora::cli {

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
    if (!LoadPixelsOrReport(image, pixels)) return kExitRefused;
    const HistogramTickInputs in = HistogramInputsFor(pixels, record, region);
    HistogramArrays unused;  // the bins are not asked for
    std::uint8_t pending = 0;
    HistogramComputer computer;
    computer.Update(in, unused, record, pending);
    static const char* const kColourNames[] = {"blue", "green", "red", "all"};
    const int lines = record.isColour ? 4 : 1;
    for (int i = 0; i < lines; ++i)
        std::printf(
            "%s min=%u max=%u mean=%.3f std=%.3f\n", record.isColour ? kColourNames[i] : "mono",
            static_cast<unsigned>(record.statMin[i]), static_cast<unsigned>(record.statMax[i]),
            record.statMean[i], record.statStd[i]);
    return kExitOk;
}

}  // namespace nivora::cli
