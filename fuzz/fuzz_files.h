#pragma once
// The file routes of the import for the fuzz targets: the input written to a private folder
// (in memory where the system has one), then turned into its work files and loaded back as
// the viewer loads them, so that the writers' size arithmetic meets every input too.

#include <cstddef>
#include <cstdint>

namespace nivora::fuzz {

// BMP: the display bitmap (written, or copied for 24 bits), then the viewer's loaders.
void RunBmpFiles(const std::uint8_t* data, std::size_t size);
// TIFF: the display bitmap, the sample file of a 16-bit file, then the viewer's loading from
// the sample file or from the file itself (the TIFF copy is the file byte for byte).
void RunTiffFiles(const std::uint8_t* data, std::size_t size);

}  // namespace nivora::fuzz
