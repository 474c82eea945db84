// histogram FILE OUT.csv [--region L,T,R,B] [--channel ...] [--valid-bits N]: the histogram
// window's CSV export for that selection.
#include <cstdio>

#include "analysis/csv_export.h"
#include "analysis/histogram_compute.h"
#include "analysis/level_depth.h"
#include "cli/cli_image.h"
#include "cli/cmd_stats.h"

namespace nivora::cli {

int RunHistogram(const Args& given) {
    Args args = given;
    ImageOptions options;
    std::optional<Region> region;
    std::optional<std::uint32_t> selection;
    if (!TakeValidBits(args, options) || !TakeRegion(args, region) ||
        !TakeChannel(args, selection) || args.size() != 2)
        return UsageError();
    ImportedImage image;
    if (!image.Import(args[0], options, ImportOutputs::PixelsOnly())) return kExitRefused;
    ImageRecord record = image.record();
    if (!ChannelFits(selection, record)) return kExitUsage;
    if (region && !RegionFits(*region, record)) return kExitRefused;
    PixelBuffer pixels;
    if (!LoadPixelsOrReport(image, pixels)) return kExitRefused;
    HistogramTickInputs in = HistogramInputsFor(pixels, record, region);
    in.histogramOpen = true;
    HistogramArrays histograms = MakeHistogramArrays();
    std::uint8_t pending = 1;
    HistogramComputer computer;
    computer.Update(in, histograms, record, pending);
    const std::string text =
        HistogramCsvText(histograms, in.isColour, *selection, LevelDepth(record));
    if (!WriteCsvOrReport(args[1], text)) return kExitRefused;
    return kExitOk;
}

}  // namespace nivora::cli
