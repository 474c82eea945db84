#pragma once
// The fields of the Import Raw dialog as the user typed them, and whether they read a raw
// file: each side 1 to 65535, a whole number of header bytes, a pixel format of the list, and
// a file that holds whole frames of that size after the header. The window only shows what
// this says; the same check runs whenever a field is left and when OK is pressed.

#include <cstdint>
#include <optional>
#include <string>

#include "imagefile/raw_reader.h"

namespace nivora {

struct RawFrameFields {
    std::string width;
    std::string height;
    std::string header;
    std::string format;
};

// The fields of the last choice (a RAW_FRAME text); for none, or one this version does not
// read, empty sides, no header and the first format of the list.
RawFrameFields RawFrameFieldsFrom(const std::string& kept);

enum class RawField { None, Width, Height, Header, Format };

struct RawFrameCheck {
    std::optional<RawFrameSpec> spec;  // set when the file can be read so
    RawField field = RawField::None;   // the field to correct first
    std::string message;               // what is wrong, or what the file holds
};

RawFrameCheck CheckRawFrameFields(const RawFrameFields& fields, std::uint64_t fileSize);

// "1,843,200 bytes"
std::string RawFileSizeText(std::uint64_t fileSize);

}  // namespace nivora
