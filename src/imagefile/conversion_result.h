#pragma once
// Result codes of the source-to-display-bitmap conversions; the numbers are the ones the
// import turns into messages (see conversion_messages.h).

#include "imagefile/read_status.h"

namespace nivora {

enum class ConvertResult : int {
    Success = 0,
    InvalidFile = 1,
    Compressed = 2,
    Cmyk = 3,
    OneBitBmp = 4,
    FourBitBmp = 5,
    NotSupported = 15,
};

// How a reader's stop becomes a conversion result: a file over our limits is "not
// supported", like a kind of file we do not read.
constexpr ConvertResult ConvertResultOf(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok: return ConvertResult::Success;
        case ReadStatus::BadFile: return ConvertResult::InvalidFile;
        case ReadStatus::Unsupported:
        case ReadStatus::OverLimit: return ConvertResult::NotSupported;
    }
    return ConvertResult::InvalidFile;
}

}  // namespace nivora
