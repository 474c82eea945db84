#pragma once
// Result codes of the source-to-display-bitmap conversions; the numbers are the ones the
// import turns into messages (see conversion_messages.h).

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

}  // namespace nivora
