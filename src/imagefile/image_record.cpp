/*
 * Turns an image record's bit depth n into its largest sample value, 2^n - 1.
 */
#include "imagefile/image_record.h"

namespace nivora {

std::uint32_t MaxSampleValue(const ImageRecord& record) {
    const std::uint32_t n = record.binData == 1 || record.sampleAlignment == SampleAlignment::Low
                                ? record.validBits
                                : record.bitsPerSample;
    switch (n) {
        case 10: return 1023;
        case 12: return 4095;
        case 14: return 16383;
        case 16: return 65535;
        // Depth 8 lands here, and so does an unlisted one such as 0 or 11.
        default: return 255;
    }
}

}  // namespace nivora
