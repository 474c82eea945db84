// Unpacking against frames packed by numpy from the published layout tables, and against small
// hand-made byte groups; frame sizes, including the ones that overflow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "pixelformat/pixel_format.h"
#include "pixelformat/pixel_unpack.h"

namespace nivora::pixelformat {
namespace {

// A file that cannot be opened gives an empty vector, not an error; the size and content
// comparisons in the caller then fail.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins byte pairs with the low byte first, whatever the host's byte order: 0x34, 0x12 becomes
// 0x1234. An odd last byte is dropped.
std::vector<std::uint16_t> Words(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint16_t> w(bytes.size() / 2);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = bytes[2 * i] | bytes[2 * i + 1] << 8;
    return w;
}

// The buffer starts out as 0xDEAD, so a sample that the unpacker leaves unwritten shows up as a
// mismatch instead of passing as zero. The size is in samples, not pixels: one RGB8 pixel needs
// three words.
std::vector<std::uint16_t> Unpacked(PixelFormat f, const std::vector<std::uint8_t>& frame,
                                    std::size_t pixels) {
    std::vector<std::uint16_t> out(pixels * Info(f).channels, 0xDEAD);
    EXPECT_TRUE(UnpackToWords(f, frame, 0, pixels, out));
    return out;
}

// In Mono12Packed the middle byte carries both low nibbles: 0x32, 0x41, 0x65 gives 0x32 << 4 | 0x1
// = 0x321 and 0x65 << 4 | 0x4 = 0x654. Mono12p is one run of bits from the low end, so 0x21 and
// the low nibble of 0x43 make 0x321. The two-byte rows end on half a group, as a frame with an odd
// pixel count does. Colour samples come out in blue, green, red order, so RGB8 is reversed and
// BGR8 is not.
TEST(PixelUnpack, HandMadeGroupsFollowTheLayoutTables) {
    struct Case {
        PixelFormat format;
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint16_t> samples;
    };
    const Case cases[] = {
        // 1 | 2 << 10 | 3 << 20 | 4 << 30, least significant byte first.
        {PixelFormat::Mono10p, {0x01, 0x08, 0x30, 0x00, 0x01}, {1, 2, 3, 4}},
        {PixelFormat::Mono10p, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {1023, 1023, 1023, 1023}},
        {PixelFormat::Mono12p, {0x21, 0x43, 0x65}, {0x321, 0x654}},
        // The same two samples in the other 12-bit layout: high bytes outside, nibbles inside.
        {PixelFormat::Mono12Packed, {0x32, 0x41, 0x65}, {0x321, 0x654}},
        {PixelFormat::Mono12Packed, {0x32, 0x01}, {0x321}},
        {PixelFormat::Mono12p, {0x21, 0x03}, {0x321}},
        {PixelFormat::Mono12, {0xFF, 0x0F, 0x00, 0x08}, {4095, 2048}},
        {PixelFormat::Mono16, {0x34, 0x12}, {0x1234}},
        {PixelFormat::RGB8, {1, 2, 3}, {3, 2, 1}},
        {PixelFormat::BGR8, {1, 2, 3}, {1, 2, 3}},
        {PixelFormat::BayerRG8, {200, 7}, {200, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Info(c.format).name);
        EXPECT_EQ(Unpacked(c.format, c.bytes, c.samples.size() / Info(c.format).channels),
                  c.samples);
    }
}

// Odd width: rows of the packed layouts start inside byte groups, which is where an unpacker
// that assumes group-aligned rows goes wrong.
TEST(PixelUnpack, NumpyPackedFramesRowByRow) {
    // Seven Mono12p pixels take 84 bits, so the second row starts halfway through byte 10.
    constexpr std::uint32_t kWidth = 7, kHeight = 5;
    // The process id in the name keeps test runs at the same time from writing into each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nivora_pack_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string command = std::string("/usr/bin/python3 ") + NIVORA_PACK_SCRIPT + " " +
                                dir.string() + " " + std::to_string(kWidth) + " " +
                                std::to_string(kHeight);
    ASSERT_EQ(std::system(command.c_str()), 0);
    int checked = 0;
    // Each format is a pair of files: name.bin holds the packed frame and name.u16 the expected
    // samples as 16-bit words. The stem must be a name that FormatByName knows.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".bin") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const auto format = FormatByName(name);
        ASSERT_TRUE(format);
        const auto frame = ReadAll(entry.path());
        const auto expected = Words(ReadAll(dir / (name + ".u16")));
        ASSERT_EQ(frame.size(), FrameBytes(*format, kWidth, kHeight));
        EXPECT_EQ(Unpacked(*format, frame, kWidth * kHeight), expected);

        const std::size_t per = Info(*format).channels;
        // The same frame again, one row per call. The start is counted in pixels from the
        // beginning of the frame, while the place in the output is counted in samples, hence the
        // extra factor of the channel count.
        std::vector<std::uint16_t> rows(expected.size());
        for (std::uint32_t y = 0; y < kHeight; ++y) {
            std::span<std::uint16_t> row(rows.data() + y * kWidth * per, kWidth * per);
            ASSERT_TRUE(UnpackToWords(*format, frame, std::uint64_t{y} * kWidth, kWidth, row));
        }
        EXPECT_EQ(rows, expected);
        // Formats that do not need words can also be unpacked to bytes, and must give the same
        // sample values there.
        if (!UnpacksToWords(*format)) {
            std::vector<std::uint8_t> bytes(expected.size());
            ASSERT_TRUE(UnpackToBytes(*format, frame, 0, kWidth * kHeight, bytes));
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin()));
        }
        ++checked;
    }
    std::filesystem::remove_all(dir);
    // Without this count the loop would pass on an empty directory, and a format the script
    // stopped writing would go unnoticed.
    EXPECT_EQ(checked, 13);
}

// Five bytes are 40 bits: three Mono12p samples need 36, a fourth would need 48. Mono16 pixel 2
// would need bytes 4 and 5, and there is no byte 5. Starting at the largest 64-bit number, start
// plus count wraps to 1, so a plain sum would look in range. Three RGB8 pixels need nine words and
// the span has eight.
TEST(PixelUnpack, RangesBeyondTheFrameOrTheOutputAreRefused) {
    const std::vector<std::uint8_t> frame(5, 0xFF);  // 3 Mono12p samples, or 2 Mono16
    std::vector<std::uint16_t> out(8, 7);
    EXPECT_TRUE(UnpackToWords(PixelFormat::Mono12p, frame, 0, 3, out));
    EXPECT_FALSE(UnpackToWords(PixelFormat::Mono12p, frame, 0, 4, out));
    EXPECT_FALSE(UnpackToWords(PixelFormat::Mono16, frame, 2, 1, out));
    EXPECT_FALSE(UnpackToWords(PixelFormat::Mono8, frame, ~std::uint64_t{0}, 2, out));
    EXPECT_FALSE(UnpackToWords(PixelFormat::RGB8, std::vector<std::uint8_t>(30), 0, 3,
                               std::span(out).first(8)));
    // Pixels 1 to 3 would fit in the 40 bits and pixel 4 would not, so the whole range has to be
    // checked before the first sample is written.
    std::vector<std::uint16_t> untouched(8, 7);
    EXPECT_FALSE(UnpackToWords(PixelFormat::Mono10p, frame, 1, 4, untouched));
    EXPECT_EQ(untouched, std::vector<std::uint16_t>(8, 7));
    std::vector<std::uint8_t> bytes(8);
    // The range is fine here, as one Mono12 pixel takes two bytes; the refusal is for samples too
    // wide for a byte.
    EXPECT_FALSE(UnpackToBytes(PixelFormat::Mono12, frame, 0, 1, bytes));
}

// Rounding happens once for the whole frame, not per row: 3 x 3 Mono12Packed is 108 bits, so 14
// bytes, where padded rows would make 15. For Mono16 the pixel count of 2^64 already overflows.
// For Mono12p the 2^62 pixels still fit and only the count of bits does not. An empty side gives
// no size rather than 0.
TEST(PixelFormatTable, FrameBytesRoundUpAndRefuseOverflow) {
    struct Case {
        PixelFormat format;
        std::uint64_t width, height;
        std::optional<std::uint64_t> bytes;
    };
    const Case cases[] = {
        {PixelFormat::Mono8, 640, 480, 307200},
        {PixelFormat::Mono12, 640, 480, 614400},
        {PixelFormat::Mono10p, 3, 1, 4},
        {PixelFormat::Mono10p, 4, 1, 5},
        {PixelFormat::Mono12p, 3, 1, 5},
        {PixelFormat::Mono12Packed, 3, 3, 14},
        {PixelFormat::RGB8, 5, 2, 30},
        {PixelFormat::Mono8, 0, 10, std::nullopt},
        {PixelFormat::Mono16, 1ull << 32, 1ull << 32, std::nullopt},
        {PixelFormat::Mono12p, 1ull << 31, 1ull << 31, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Info(c.format).name) + " " + std::to_string(c.width));
        EXPECT_EQ(FrameBytes(c.format, c.width, c.height), c.bytes);
    }
}

TEST(PixelFormatTable, NamesAndCodesFindTheirFormat) {
    std::set<std::uint32_t> codes;
    for (const FormatInfo& f : AllFormats()) {
        EXPECT_EQ(FormatByName(f.name), f.format) << f.name;
        EXPECT_EQ(FormatByPfnc(f.pfnc), f.format) << f.name;
        // insert reports false for a code already in the set, so two formats sharing a code fail
        // here.
        EXPECT_TRUE(codes.insert(f.pfnc).second) << f.name;
        // The code's middle byte is the bits a pixel takes, by the convention's own rule.
        EXPECT_EQ((f.pfnc >> 16) & 0xFF, f.bitsPerPixel) << f.name;
    }
    // Names match by exact case.
    EXPECT_FALSE(FormatByName("mono12p"));
    EXPECT_FALSE(FormatByPfnc(0));
}

}  // namespace
}  // namespace nivora::pixelformat
