// A PGM/PPM header of a few bytes may claim a frame of gigabytes; the reader refuses it from
// the bytes it has, before it allocates anything for the samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imagefile/pnm_reader.h"

namespace nivora {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PnmClaims, FramesLargerThanTheFileAreRefusedBeforeTheyAreAllocated) {
    struct Case {
        const char* name;
        std::string file;
        bool huge;
    } const cases[] = {
        {"binary 16-bit, 60000 x 30000 claimed", "P5 60000 30000 65535\n" + std::string(4096, 'x'), true},
        {"plain, more samples claimed than digits", "P2 60000 30000 255\n1 2 3 4 5\n", true},
        {"binary colour, one sample short", "P6 2 1 255\n" + std::string(5, 'x'), false},
        {"plain, one sample short", "P2 2 2 255\n1 2 3\n", false},
    };
    for (const Case& c : cases) {
        DecodedFrame frame;
        const FrameStatus s = DecodePnm(Bytes(c.file), frame);
        EXPECT_FALSE(s.ok()) << c.name;
        if (c.huge) {
            EXPECT_EQ(frame.samples.capacity(), 0u) << c.name;
        }
    }
    DecodedFrame frame;
    ASSERT_TRUE(DecodePnm(Bytes("P2 2 2 255\n1 2 3 4"), frame).ok());
    EXPECT_EQ(frame.samples, (std::vector<std::uint16_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace nivora
