#pragma once
// The two lines of the import's error box for each failure, in one place for the import and
// the command-line tool.

#include <cstdint>
#include <string>

#include "imagefile/conversion_result.h"

namespace nivora {

struct ErrorLines {
    std::string top;
    std::string bottom;
};

// Conversion result codes other than 0.
ErrorLines ConversionFailureLines(ConvertResult result);
// shortName: the file name as the message shows it (shortened to 38 columns).
ErrorLines OpenFailureLines(const std::string& shortName);        // kind 0
ErrorLines UnsupportedFileLines(const std::string& shortName);    // kind 9
ErrorLines SampleFileFailureLines(const std::string& shortName);  // WriteSampleFile failed
ErrorLines TiffBitsLines(std::uint32_t bits);                     // TIFF not 8, 12, 16 bits
ErrorLines TooManyImagesLines();

inline constexpr const char* kWorkFilesNotWritten = "The work files could not be written.";
// The system's reason for an errno, as the user reads it; empty for 0.
std::string SystemReason(int error);
// A work file that could not be written: kWorkFilesNotWritten and the system's reason.
ErrorLines WorkFileFailureLines(int error);

}  // namespace nivora
