// A PNG of a few bytes may claim a frame of gigabytes in its header; the reader refuses it
// from the file's size, before it allocates anything for the samples. (The file is what the
// frame fuzz target found: 53 bytes claiming 25856 x 15117 palette pixels.)
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imagefile/png_reader.h"

namespace nivora {
namespace {

TEST(PngClaims, FramesTheFileCannotHoldAreRefusedBeforeTheyAreAllocated) {
    const std::vector<std::uint8_t> file = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x65, 0x00, 0x00, 0x00, 0x3b, 0x0d, 0x08, 0x03, 0x00, 0x00,
        0x00, 0xd2, 0xa3, 0xc2, 0xd0, 0xfe, 0xff, 0xd6, 0x45, 0xaf, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x45, 0xd7, 0xf2, 0xe7, 0xeb, 0xb8, 0xb8, 0xb8};
    FrameFacts facts;
    ASSERT_TRUE(ReadPngFacts(file, facts).ok());  // the header alone is well formed
    EXPECT_EQ(facts.width, 25856u);
    DecodedFrame frame;
    EXPECT_FALSE(DecodePng(file, frame).ok());
    EXPECT_EQ(frame.samples.capacity(), 0u);
}

}  // namespace
}  // namespace nivora
