#pragma once
// The analysis commands of nivora-cli (stats, histogram, profile) and the options they share.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/histogram_compute.h"
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "cli/cli_image.h"
#include "imagefile/image_record.h"
#include "viewstate/region.h"

namespace nivora::cli {

int RunStats(const Args& args);
int RunHistogram(const Args& args);
int RunProfile(const Args& args);

// "L,T,R,B" as four integers; false when the text is anything else.
bool ParseRegion(const std::string& text, Region& region);

// "--region L,T,R,B" taken out of args. False on wrong usage (a missing or malformed value).
bool TakeRegion(Args& args, std::optional<Region>& region);

// "--channel mono|r|g|b|rgb" as a channel selection, defaulting to rgb (4) for a colour
// image and mono (0) for a monochrome one. False on wrong usage.
bool TakeChannel(Args& args, std::optional<std::uint32_t>& selection);

// Says why the region cannot be measured on this image (into *err, or on stderr when err is
// null); true when it can.
bool RegionFits(const Region& region, const ImageRecord& record, std::string* err = nullptr);

// Checks the channel against the image; says why and returns false on a mismatch.
bool ChannelFits(std::optional<std::uint32_t>& selection, const ImageRecord& record,
                 std::string* err = nullptr);

// The exact counts (65,536 a plane) and the statistics the viewer's tick gives for the region,
// or the whole image without one, of a streamed import: the rows are counted as they are read.
// Valid bits still pending (whole image only) are found from the counts, which are then
// reduced to them, and set on the image. out may be reused from file to file: its tables are
// only made when missing, and those of planes the image does not have are left as they were.
struct RegionCounts {
    HistogramArrays tables;
    std::array<SampleStats, 4> stats{};  // as HistogramComputer::Stats
    // A chosen reading the counted samples do not fit (judged where the counts hold the
    // values as the file does, and not already told by the import).
    ValidBitsMisfit misfit = ValidBitsMisfit::None;
};
bool CountRegion(ImportedImage& image, const std::optional<Region>& region, RegionCounts& out);

// The steps stats and histogram take alike for one file: the streamed import, the channel
// check (when selection is given), the region check and the counting. On a refusal result
// holds its exit code, reasons and JSON error object, and the answer is false.
bool ImportAndCount(const std::string& path, const ImageOptions& options,
                    const std::optional<Region>& region, std::optional<std::uint32_t>* selection,
                    ImportedImage& image, RegionCounts& counts, FileResult& result);

// Writes the CSV text; prints why and returns false when the file cannot be written.
bool WriteCsvOrReport(const std::string& path, const std::string& text);

}  // namespace nivora::cli
