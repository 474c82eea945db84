// The camera's settings checks and the grabbed frames' file names.
#include <gtest/gtest.h>

#include "camera/camera_controls.h"
#include "camera/frame_decode.h"
#include "cli/frame_file_names.h"

namespace nivora {
namespace {

TEST(CameraSettings, ValuesOutsideTheRangeOrNotWholeAreRefusedWithTheRange) {
    // The braces give availability, current value, lower bound and upper bound.
    const SettingRange exposure{true, 100, 10, 1000000};
    const SettingRange width{true, 512, 16, 2048};
    // Both bounds are allowed values. 1e300 * 1e300 overflows to infinity and is refused like
    // other values above the range. Width 100.5 lies within 16 to 2048 but is not whole, while
    // Gain accepts 0.25. A default SettingRange counts as a setting the camera lacks.
    struct Case {
        CameraSetting setting;
        SettingRange range;
        double value;
        std::string message;
    } cases[] = {
        {CameraSetting::Exposure, exposure, 10, ""},
        {CameraSetting::Exposure, exposure, 1000000, ""},
        {CameraSetting::Exposure, exposure, 9.5,
         "Exposure time must be between 10 and 1000000 us."},
        {CameraSetting::Exposure, exposure, 1e300 * 1e300,
         "Exposure time must be between 10 and 1000000 us."},
        {CameraSetting::Width, width, 100.5, "Width must be between 16 and 2048 px."},
        {CameraSetting::Width, width, 4096, "Width must be between 16 and 2048 px."},
        {CameraSetting::Gain, SettingRange{}, 1, "The camera has no Gain."},
        {CameraSetting::Gain, SettingRange{true, 0, 0, 10}, 0.25, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CheckSetting(c.setting, c.range, c.value), c.message);
    }
    // A whole bound is written without decimals, another with three.
    EXPECT_EQ(RangeText(CameraSetting::Gain, {true, 0, 0, 10.5}), "0 .. 10.500 dB");
}

TEST(CameraFrames, FactsFollowTheFormatAndShortOrUnknownBuffersAreRefused) {
    // depth is the size a sample is stored in, validBits how much of it carries data. Mono12 and
    // Mono12p differ on the wire but give the same facts: 12 valid bits in 16.
    struct Case {
        const char* format;
        std::uint32_t channels, depth, validBits;
    } cases[] = {{"Mono8", 1, 8, 8},     {"Mono12", 1, 16, 12},  {"Mono12p", 1, 16, 12},
                 {"Mono16", 1, 16, 16},  {"RGB8", 3, 8, 8},      {"BayerRG8", 1, 8, 8},
                 {"BayerGB12", 1, 16, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Frame f;
        ASSERT_TRUE(DescribeFrame(c.format, 6, 2, f));
        EXPECT_EQ(f.channels, c.channels);
        EXPECT_EQ(f.depth, c.depth);
        EXPECT_EQ(f.validBits, c.validBits);
        EXPECT_TRUE(f.lowBits);
    }
    Frame f;
    EXPECT_FALSE(DescribeFrame("YUV422_8", 6, 2, f));
    EXPECT_EQ(UnsupportedFormatMessage("YUV422_8"), "The pixel format YUV422_8 is not supported.");
    // RGB8 arrives red first; frames hold blue first. Mono12p: 2 samples in 3 bytes.
    const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(DecodeFrame("RGB8", rgb, sizeof rgb, 2, 1, f), DecodeResult::Ok);
    EXPECT_EQ(f.samples, (std::vector<std::uint16_t>{3, 2, 1, 6, 5, 4}));
    // The first sample takes 0xBC as its low byte and the low half of 0x0A on top, giving 0xABC.
    // The second takes the high half, 0, as its lowest digit and 0xFF above it, giving 0xFF0.
    const std::uint8_t packed[] = {0xBC, 0x0A, 0xFF};  // 0xABC, 0xFF0
    ASSERT_EQ(DecodeFrame("Mono12p", packed, sizeof packed, 2, 1, f), DecodeResult::Ok);
    EXPECT_EQ(f.samples, (std::vector<std::uint16_t>{0xABC, 0xFF0}));
    // Same data with a stated length of 2, one byte less than two packed samples need.
    EXPECT_EQ(DecodeFrame("Mono12p", packed, 2, 2, 1, f), DecodeResult::ShortBuffer);
    // Two 16-bit samples need 4 bytes and the buffer has 3.
    EXPECT_EQ(DecodeFrame("Mono16", packed, sizeof packed, 2, 1, f), DecodeResult::ShortBuffer);
    EXPECT_EQ(DecodeFrame("Coord3D_ABC32f", packed, sizeof packed, 1, 1, f),
              DecodeResult::UnsupportedFormat);
}

TEST(GrabFileNames, OneCounterWidthIsFilledAndAnythingPrintfWouldReadIsRefused) {
    // A pattern may hold one %d, with or without a zero-padded width, and "%%" stands for a plain
    // percent sign. No counter is fine too: the name is then used as it is. Other conversions, a
    // second counter, the "-" flag, a lone "%" and "%0d" without a width are refused.
    struct Case {
        const char* pattern;
        bool ok;
        std::string name7;
    } cases[] = {
        {"frame_%03d.tif", true, "frame_007.tif"}, {"f%d.tif", true, "f7.tif"},
        {"100%%_%02d.tif", true, "100%_07.tif"},   {"plain.tif", true, "plain.tif"},
        {"a%s.tif", false, ""},                    {"%n", false, ""},
        {"%03d_%03d.tif", false, ""},              {"%-3d", false, ""},
        {"trailing%", false, ""},                  {"%0d", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto p = cli::ParseFrameNamePattern(c.pattern);
        ASSERT_EQ(p.has_value(), c.ok);
        // A refused pattern yields no value, so there is no name to compare.
        if (p) {
            EXPECT_EQ(cli::FrameFileName(*p, 7), c.name7);
        }
    }
}

}  // namespace
}  // namespace nivora
