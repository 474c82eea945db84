#pragma once
// The analysis commands of nivora-cli (stats, histogram, profile) and the options they share.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/histogram_compute.h"
#include "cli/cli_command.h"
#include "imagefile/image_record.h"
#include "viewer/region.h"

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

// Prints why the region cannot be measured on this image; true when it can.
bool RegionFits(const Region& region, const ImageRecord& record);

// Checks the channel against the image; prints the reason and returns false on a mismatch.
bool ChannelFits(std::optional<std::uint32_t>& selection, const ImageRecord& record);

// The tick's inputs for the whole image, or for the region when one is given.
HistogramTickInputs HistogramInputsFor(const PixelBuffer& pixels, const ImageRecord& record,
                                       const std::optional<Region>& region);

// Writes the CSV text; prints why and returns false when the file cannot be written.
bool WriteCsvOrReport(const std::string& path, const std::string& text);

}  // namespace nivora::cli
