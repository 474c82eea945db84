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
    if (!image.LoadPixels(pixels)) {
        std::fprintf(stderr, "nivora-cli: not enough memory for the image\n");
        return kExitRefused;
    }
    HistogramTickInputs in;
    in.pixels = &pixels;
    in.width = record.width;
    in.height = record.height;
    in.isColour = record.isColour == 1;
    in.bits = record.bitsPerSample;
    in.histogramOpen = true;
    if (region) {
        in.regionOn = true;
        in.left = region->left;
        in.top = region->top;
        in.right = region->right;
        in.bottom = region->bottom;
    }
    HistogramArrays histograms = MakeHistogramArrays();
    std::uint8_t pending = 1;
    HistogramComputer computer;
    computer.Update(in, histograms, record, pending);
    const std::string text =
        HistogramCsvText(histograms, in.isColour, *selection, LevelDepth(record));
    if (!WriteCsvFile(args[1], text)) {
        std::fprintf(stderr, "nivora-cli: cannot write %s\n", args[1].c_str());
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace nivora::cli
