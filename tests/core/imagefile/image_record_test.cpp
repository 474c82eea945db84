#include "imagefile/image_record.h"

#include <gtest/gtest.h>

namespace nivora {
namespace {

TEST(ImageRecord, MaxSampleValueFollowsTheLevelDepth) {
    struct Row {
        std::uint8_t binData;
        std::uint32_t validBits, bitsPerSample, expected;
        SampleAlignment alignment = SampleAlignment::High;
    };
    const Row rows[] = {
        {0, 12, 12, 4095},  // 12-bit TIFF
        {0, 0, 8, 255},     // BMP
        {1, 10, 16, 1023},  // 16-bit TIFF held with 10 valid bits
        {1, 16, 16, 65535}, {1, 14, 16, 16383}, {0, 0, 13, 255},  // any other depth
        // Low-bit data follows its valid bits whatever holds its samples.
        {0, 12, 16, 4095, SampleAlignment::Low},
        {1, 10, 16, 1023, SampleAlignment::Low},
    };
    for (const Row& r : rows) {
        ImageRecord rec;
        rec.sampleAlignment = r.alignment;
        rec.binData = r.binData;
        rec.validBits = r.validBits;
        rec.bitsPerSample = r.bitsPerSample;
        EXPECT_EQ(MaxSampleValue(rec), r.expected) << r.validBits << "/" << r.bitsPerSample;
    }
}

TEST(ImageRecord, StartUpValues) {
    const ImageRecord rec;
    EXPECT_EQ(rec.displayRatio, "0.5");
    EXPECT_EQ(rec.pixelFormat, "Mono8");
    EXPECT_EQ(rec.bitsPerSample, 8u);
    EXPECT_EQ(rec.statMax[3], 0);
}

}  // namespace
}  // namespace nivora
