#pragma once
// Where the valid bits of 16-bit words sit. The program's own reading takes N valid bits as
// the top N of 16 (the samples are divided down to them); most industrial cameras write
// Mono10/12/14 into the low N bits instead, with the top bits zero. Low-bit samples keep
// their values: only the display picture (the top 8 of the N bits), the histogram's 2^N bins
// and the axes ending at 2^N - 1 follow N.

#include <cstdint>
#include <string>

namespace nivora {

enum class SampleAlignment : std::uint8_t {
    High = 0,  // the top N bits of 16 (the sample divided by 2^(16 - N))
    Low = 1,   // the low N bits, the value as it is
};

// "Upper " or "Lower ", as the captions name the place of the valid bits.
inline const char* ValidBitsPlaceWord(SampleAlignment alignment) {
    return alignment == SampleAlignment::Low ? "Lower " : "Upper ";
}

// The valid-bits choices, 8, 10, 12, 14 and 16.
bool IsValidBitsChoice(std::uint32_t bits);

// How far a low-bit sample is shifted down for its 8-bit display value: N - 8 for a valid-bits
// choice N, 8 (the top byte of 16) for anything else.
std::uint32_t LowBitsDisplayShift(std::uint32_t validBits);

// The display value of a low-bit sample: v >> (N - 8), 255 for a sample above 2^N - 1 (which
// only data that does not fit its choice holds).
inline std::uint8_t LowBitsDisplayValue(std::uint32_t v, std::uint32_t shift) {
    const std::uint32_t d = v >> shift;
    return static_cast<std::uint8_t>(d > 255 ? 255 : d);
}

// The automatic choice for low-bit data from the bitwise OR of every sample: the fewest of
// 8, 10, 12, 14 and 16 bits that hold them all.
std::uint32_t LowValidBitsFor(std::uint32_t samplesOr);

// What a valid-bits choice does to data that does not fit it, judged from the OR of every
// sample: the upper-bit reading divides away low bits that are set, or low-bit data holds set
// bits above its N.
enum class ValidBitsMisfit : std::uint8_t {
    None = 0,
    UpperDiscardsSetBits = 1,
    LowBitsOverflow = 2,
};
ValidBitsMisfit JudgeValidBits(std::uint32_t samplesOr, std::uint32_t validBits,
                               SampleAlignment alignment);

// The two lines of the warning for a misfit (empty for None). N is the valid bits chosen.
struct MisfitLines {
    std::string top;
    std::string bottom;
};
MisfitLines ValidBitsMisfitLines(ValidBitsMisfit misfit, std::uint32_t validBits);

}  // namespace nivora
