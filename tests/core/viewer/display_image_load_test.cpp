/*
 * Builds tiny BMP files byte by byte, writes them to the test temp folder and loads them back.
 * Good files must give the same picture whichever way their rows are stored, and refused ones must
 * leave an already loaded picture in place.
 */
#include "viewer/display_image_load.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace nivora {
namespace {

// Stores the low byte first, as BMP headers need: 54 becomes 36 00 00 00 in hex. The four bytes
// from `at` must already exist in the vector.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 3 x 2 24-bit BMP: rows of 9 bytes padded to 12; pixel (x, y) counted from the top has
// B = 10 * y + x, G = 100, R = 200.
std::vector<std::uint8_t> Bmp3x2(std::int32_t height, std::uint16_t bitCount = 24) {
    // 14 bytes of file header and 40 of info header, then two rows of 12.
    std::vector<std::uint8_t> b(54 + 24, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, 3);
    // A negative height marks rows stored top first; the cast keeps its bits, so -2 is written as
    // FE FF FF FF.
    Put32(b, 22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(bitCount);
    for (int stored = 0; stored < 2; ++stored) {
        // With height 2 the first stored row is the bottom one, y = 1; with -2 it is y = 0.
        const int y = height > 0 ? 1 - stored : stored;
        for (int x = 0; x < 3; ++x) {
            const std::size_t at = 54 + stored * 12 + x * 3;
            b[at] = static_cast<std::uint8_t>(10 * y + x);
            b[at + 1] = 100;
            b[at + 2] = 200;
        }
    }
    return b;
}

// Writing to a name again replaces the earlier file, so the loops below can reuse one name.
std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

TEST(LoadDisplayImage, BottomUpAndTopDownRows) {
    for (std::int32_t height : {2, -2}) {
        DisplayImage image;
        ASSERT_TRUE(LoadDisplayImage(Write("nv_disp.bmp", Bmp3x2(height)), image)) << height;
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.stride, 12u);
        EXPECT_EQ(image.bottomUp, height > 0);
        const PictureView v = image.View();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Row counts from the top for both layouts, so pixel (2, 1) has blue 12 either
                // way.
                EXPECT_EQ(v.Row(y)[x * 3], 10 * y + x) << height << " " << x << "," << y;
                EXPECT_EQ(v.Row(y)[x * 3 + 2], 200);
            }
    }
}

TEST(LoadDisplayImage, RefusedFilesLeaveThePictureAlone) {
    DisplayImage image;
    ASSERT_TRUE(LoadDisplayImage(Write("nv_disp_ok.bmp", Bmp3x2(2)), image));
    std::vector<std::uint8_t> shortFile = Bmp3x2(2);
    // One byte short: 77 where the header states 78.
    shortFile.resize(shortFile.size() - 1);
    std::vector<std::uint8_t> notBmp = Bmp3x2(2);
    notBmp[0] = 'X';
    std::vector<std::uint8_t> huge = Bmp3x2(2);
    Put32(huge, 18, 0x7FFFFFFF);  // header promises far more than the file holds
    const std::vector<std::uint8_t> refused[] = {shortFile, notBmp, Bmp3x2(2, 8), huge};
    for (const auto& bytes : refused) {
        EXPECT_FALSE(LoadDisplayImage(Write("nv_disp_bad.bmp", bytes), image));
        // The picture loaded first must survive each refusal.
        EXPECT_EQ(image.width, 3);
        EXPECT_TRUE(image.HasBitmap());
    }
    EXPECT_FALSE(LoadDisplayImage("/nonexistent/none.bmp", image));
}

}  // namespace
}  // namespace nivora
