#pragma once
// The sample file of a 16-bit TIFF: its samples reduced to their valid bits, little-endian
// 16-bit values, B, G, R per pixel for colour, no header.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "imagefile/byte_source.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_layout.h"

namespace nivora {

// 8, 10, 12, 14 or 16 valid bits by the low bits every sample shares with the first one.
std::uint32_t DetectValidBits(std::span<const std::uint16_t> samples);

// DetectValidBits from the samples' counts (tables of 65,536 entries, together one set of
// samples, `first` one of them): the same answer, from the levels that occur.
std::uint32_t ValidBitsFromCounts(const std::uint32_t* const* tables, std::size_t tableCount,
                                  std::uint16_t first);

// 2^(16 - validBits) for 8, 10, 12, 14, 16; 1 for anything else.
std::uint32_t ValidBitsDivisor(std::uint32_t validBits);

// The source checks of the sample file: an uncompressed TIFF with 16 in the first or last
// BitsPerSample slot, sides 1..65535, and every sample inside the file (monochrome for
// photometric 1, three samples a pixel otherwise). The samples are found by the pixel layout
// (tiff_layout.h). A layout the readers do not read at all (another photometric
// interpretation, undeclared samples) is planned as one run from the first strip, the way
// such a file has always been turned into a sample file: the display bitmap of the same
// import refuses it with its own code.
struct SampleFilePlan {
    TiffInfo info;
    TiffLayout layout;
    bool rgb = false;
    std::size_t count = 0;  // samples
};
bool PlanSampleFile(const ByteSource& file, SampleFilePlan& plan);

// DetectValidBits over every sample of a planned source, read block by block.
std::uint32_t DetectSampleFileValidBits(const ByteSource& file, const SampleFilePlan& plan);

// The values the sample file of a planned source holds, read into out (plan.count samples)
// with one read of the file: validBits as WriteSampleFile takes and gives it back. False when
// out is too small or the file no longer holds every sample.
// samplesOr, when given, gets the bitwise OR of every sample as the file holds it.
bool ReadSampleValues(const ByteSource& file, const SampleFilePlan& plan, bool automatic,
                      std::uint32_t& validBits, std::span<std::uint16_t> out,
                      std::uint32_t* samplesOr = nullptr);

// The bitwise OR of every sample of a planned source (what the valid-bits checks of
// sample_alignment.h judge), read block by block.
std::uint32_t SampleFileValuesOr(const ByteSource& file, const SampleFilePlan& plan);

// Raw 16-bit words of a planned source whose layout is one run (plan.layout.oneRun), as
// read from the file from a whole pixel on, into the sample file's values in place: machine byte
// order, B, G, R, reduced to validBits (as WriteSampleFile takes it when not automatic).
void ToSampleValues(const SampleFilePlan& plan, std::uint32_t validBits, std::uint16_t* v,
                    std::size_t n);

// Decoded values of a planned source (machine byte order, the file's R, G, B, as
// ReadTiffRows gives them) into the sample file's values in place.
void DecodedToSampleValues(const SampleFilePlan& plan, std::uint32_t validBits, std::uint16_t* v,
                           std::size_t n);
// Writes values as the sample file holds them (little-endian 16-bit, in order), in large
// sequential writes. False when the file cannot be created or written; *writeError then gets
// the errno.
bool WriteSampleValues(const std::string& sampleFilePath, std::span<const std::uint16_t> values,
                       int* writeError = nullptr);

// With automatic set, validBits comes back as detected; otherwise it is used as given (a value
// other than 8, 10, 12, 14 or 16 is taken as 16 and comes back as 16). When the sample file
// could not be written, *writeError gets the errno (a source the plan refuses leaves it 0).
// samplesOr as for ReadSampleValues.
bool WriteSampleFile(const std::string& sourcePath, const std::string& sampleFilePath,
                     bool automatic, std::uint32_t& validBits, int* writeError = nullptr,
                     std::uint32_t* samplesOr = nullptr);

}  // namespace nivora
