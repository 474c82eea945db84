/*
 * Checks the dialogs' pictures by sampling single pixels, and the documentation link by comparing
 * the candidate paths and the file URL built from a path.
 */
#include <gtest/gtest.h>

#include "dialogs/documentation_link.h"
#include "dialogs/pictures.h"

namespace nivora {
namespace {

using Rgb3 = std::array<std::uint8_t, 3>;

TEST(WarningPicture, YellowTriangleWithBlackMarkOnTheFace) {
    const RgbPicture p = WarningPicture();
    ASSERT_EQ(p.width, 26);
    ASSERT_EQ(p.height, 24);
    ASSERT_EQ(p.rgb.size(), 26u * 24 * 3);
    const Rgb3 face{240, 240, 240}, yellow{255, 204, 0}, black{0, 0, 0};
    // Three bytes per pixel leave no room for transparency, so the area outside the triangle has
    // to carry the background colour itself.
    EXPECT_EQ(p.At(0, 0), face);
    EXPECT_EQ(p.At(25, 0), face);
    EXPECT_EQ(p.At(0, 12), face);     // left of the slanted side
    EXPECT_EQ(p.At(12, 10), black);   // bar of the mark
    EXPECT_EQ(p.At(13, 19), black);   // dot of the mark
    EXPECT_EQ(p.At(12, 17), yellow);  // gap between bar and dot
    EXPECT_EQ(p.At(6, 19), yellow);
    EXPECT_NE(p.At(13, 22), yellow);  // the dark base edge
    EXPECT_NE(p.At(13, 22), face);
}

TEST(ProductPicture, FullSizeOnADarkBackground) {
    const RgbPicture p = ProductPicture();
    ASSERT_EQ(p.width, 376);
    ASSERT_EQ(p.height, 193);
    ASSERT_EQ(p.rgb.size(), 376u * 193 * 3);
    for (auto [x, y] : {std::pair{0, 0}, {375, 0}, {0, 192}, {375, 192}}) {
        const Rgb3 c = p.At(x, y);
        // The three channels together must stay below 192, an average under 64 in each corner.
        EXPECT_LT(c[0] + c[1] + c[2], 3 * 64) << x << "," << y;
    }
}

TEST(DocumentationLink, CandidatesAndEscapedFileUrl) {
    const auto c = DocumentationCandidates("/opt/nivora/bin/");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], "/opt/nivora/bin/README.md");
    EXPECT_EQ(c[1], "/opt/nivora/bin/../share/doc/nivora/README.md");
    // A folder that already ends in a slash gets no second one.
    EXPECT_EQ(DocumentationCandidates("/")[0], "/README.md");

    EXPECT_EQ(FileUrlOf("/opt/nivora/README.md"), "file:///opt/nivora/README.md");
    // Slashes stay as separators, while "ü" is escaped byte by byte: its UTF-8 form C3 BC becomes
    // %C3%BC.
    EXPECT_EQ(FileUrlOf("/home/a b/#1?x%/ü.md"), "file:///home/a%20b/%231%3Fx%25/%C3%BC.md");
}

}  // namespace
}  // namespace nivora
