/*
 * Relates a count of valid bits to the bitwise OR of an image's samples, which shows every bit
 * position in use without another pass over the pixels, and words the warning when the two
 * disagree.
 */
#include "imagefile/sample_alignment.h"

namespace nivora {

bool IsValidBitsChoice(std::uint32_t bits) {
    return bits == 8 || bits == 10 || bits == 12 || bits == 14 || bits == 16;
}

std::uint32_t LowBitsDisplayShift(std::uint32_t validBits) {
    return IsValidBitsChoice(validBits) ? validBits - 8 : 8;
}

std::uint32_t LowValidBitsFor(std::uint32_t samplesOr) {
    // Tried in rising order so that the first fit is the smallest: 0x0FFF gives 12, and an
    // all-black image gives 8.
    for (const std::uint32_t bits : {8u, 10u, 12u, 14u})
        if ((samplesOr >> bits) == 0) return bits;
    return 16;
}

ValidBitsMisfit JudgeValidBits(std::uint32_t samplesOr, std::uint32_t validBits,
                               SampleAlignment alignment) {
    // Sixteen bits keep the whole word, so neither alignment can lose anything.
    if (!IsValidBitsChoice(validBits) || validBits == 16) return ValidBitsMisfit::None;
    if (alignment == SampleAlignment::Low)
        return (samplesOr >> validBits) != 0 ? ValidBitsMisfit::LowBitsOverflow
                                             : ValidBitsMisfit::None;
    // The mask covers the bits below the top N: for 12 it is 0x000F, so 0x0FF0 passes and 0x0FFF
    // is a misfit.
    const std::uint32_t dropped = (1u << (16 - validBits)) - 1;
    return (samplesOr & dropped) != 0 ? ValidBitsMisfit::UpperDiscardsSetBits
                                      : ValidBitsMisfit::None;
}

MisfitLines ValidBitsMisfitLines(ValidBitsMisfit misfit, std::uint32_t validBits) {
    const std::string n = std::to_string(validBits);
    switch (misfit) {
        case ValidBitsMisfit::UpperDiscardsSetBits:
            return {"Upper " + n + "bit drops set low bits of this image.",
                    "Its data may be in the low bits: choose \"data in the low bits\"."};
        case ValidBitsMisfit::LowBitsOverflow:
            return {"Lower " + n + "bit: this image has set bits above bit " + n + ".",
                    "Those samples show white; choose more valid bits."};
        default: return {};
    }
}

}  // namespace nivora
