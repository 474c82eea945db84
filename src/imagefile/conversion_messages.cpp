/*
 * Turns result codes, file names and errno values into the two lines of an error box. The
 * functions keep no state, and each returns its own strings.
 */
#include "imagefile/conversion_messages.h"

#include <cstring>

namespace nivora {

// Codes without a text of their own leave the switch and get the general line at the end. There is
// no default case, so compilers can warn when a new code is not handled.
ErrorLines ConversionFailureLines(ConvertResult result) {
    const std::string top = "File Format Error";
    switch (result) {
        case ConvertResult::InvalidFile: return {top, "This image file is invalid."};
        case ConvertResult::Compressed: return {top, "Compressed files are not supported."};
        case ConvertResult::Cmyk: return {top, "\"CMYK\" foramt files are not supported."};
        case ConvertResult::OneBitBmp: return {top, "1-Bit BMP file is not supported."};
        case ConvertResult::FourBitBmp: return {top, "4-Bit BMP file is not supported."};
        case ConvertResult::NotSupported:
        case ConvertResult::Success: break;
    }
    return {top, "This file is not supported."};
}

// The name is inserted as given; the caller shortens it beforehand.
ErrorLines OpenFailureLines(const std::string& shortName) {
    return {"File: " + shortName, "Failed to Open Image File"};
}

ErrorLines UnsupportedFileLines(const std::string& shortName) {
    return {"File: " + shortName, "This is an unsupported or invalid image file."};
}

ErrorLines SampleFileFailureLines(const std::string& shortName) {
    return {"File: " + shortName, "This file is invalid or corrupt."};
}

ErrorLines TiffBitsLines(std::uint32_t bits) {
    return {"This TIFF file is " + std::to_string(bits) + "-bit.",
            "Only 8, 12, and 16-bit formats are supported."};
}

ErrorLines TooManyImagesLines() { return {"Too many images!", "Close at least 1 image."}; }

// Returning a std::string copies the text, because strerror may reuse its buffer on a later call.
std::string SystemReason(int error) { return error != 0 ? std::strerror(error) : ""; }

ErrorLines WorkFileFailureLines(int error) { return {kWorkFilesNotWritten, SystemReason(error)}; }

}  // namespace nivora
