#pragma once
// A frame read whole into memory by the readers of the kinds the program reads beyond BMP
// and TIFF (PNG, PGM/PPM, raw camera frames). Each reader has the same two steps: the header
// alone (the size and depth facts the import checks before any work) and the whole frame.
// The import then makes the work files every 16-bit TIFF has: the display bitmap and the
// sample file.

#include <cstdint>
#include <string>
#include <vector>

#include "imagefile/conversion_result.h"
#include "platform/system/overwrite_vector.h"

namespace nivora {

struct FrameFacts {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t channels = 1;  // 1, or 3 (colour)
    std::uint32_t bits = 8;      // 8 or 16: the depth of the samples
    // 16 bits: the valid bits the file states (PNG sBIT, PGM/PPM maxval, the raw pixel
    // format); 0 when it states none, so the settings choose as for a 16-bit TIFF.
    std::uint32_t statedValidBits = 0;
    // The valid bits are the low bits: the samples are the values as stored (PGM/PPM, camera
    // formats). Otherwise the top bits of 16, as in a 16-bit TIFF.
    bool lowBits = false;
    // Colour only when a pixel is not grey (a palette, as for a palette BMP); otherwise the
    // channels decide.
    bool colourFromPixels = false;
    std::uint64_t frames = 1;  // a raw file of several frames holds them one after another
};

struct DecodedFrame {
    FrameFacts facts;
    // width x height x channels samples, rows top-down, colour pixels B, G, R; 8-bit samples
    // are 0..255, 16-bit ones the file's values.
    system::OverwriteVector<std::uint16_t> samples;
};

// Why a frame was not read. A conversion result gives the described messages; a reason (a
// static text) is said under the file's name instead, where the user can act on it (the raw
// frame size does not fit the file).
struct FrameStatus {
    ConvertResult result = ConvertResult::Success;
    std::string reason;
    bool ok() const { return result == ConvertResult::Success && reason.empty(); }
};

inline FrameStatus FrameFailed(ConvertResult result) { return {result, {}}; }
inline FrameStatus FrameRefused(std::string reason) {
    return {ConvertResult::InvalidFile, std::move(reason)};
}

}  // namespace nivora
