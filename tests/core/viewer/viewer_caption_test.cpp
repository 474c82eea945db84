/*
 * Checks the texts made from an ImageRecord: the depth suffix, the whole caption and the short
 * type text. A caption joins the slot number, the size in percent, the name or full path, and the
 * suffix that CaptionSuffixOf gives by itself. Values outside the known cases leave a part out or
 * read "unknown".
 */
#include "viewer/viewer_caption.h"

#include <gtest/gtest.h>

namespace nivora {
namespace {

ImageRecord Tiff(std::uint32_t bits, std::uint8_t binData, std::uint32_t validBits) {
    ImageRecord r;
    r.fileName = "sample.tif";
    r.sourcePath = "/data/cam/sample.tif";
    r.fileKind = 2;
    r.bitsPerSample = bits;
    r.binData = binData;
    r.validBits = validBits;
    return r;
}

TEST(Caption, SuffixByDepth) {
    struct Case {
        ImageRecord record;
        const char* suffix;
    };
    ImageRecord bmp = Tiff(8, 0, 0);
    bmp.fileKind = 1;
    ImageRecord bigEndian = Tiff(16, 0, 0);
    bigEndian.fileKind = 3;
    // With binData set, 8 and 12 valid bits of 16 are named as the upper ones, all 16 need no such
    // note, and 11 gives no suffix.
    const Case cases[] = {
        {Tiff(12, 0, 0), "  (12bit)"},
        {bigEndian, "  (16bit)"},
        {Tiff(16, 1, 12), "   (Upper 12bit / 16bit)"},
        {Tiff(16, 1, 8), "   (Upper 8bit / 16bit)"},
        {Tiff(16, 1, 16), "   (16bit)"},
        {Tiff(16, 1, 11), ""},
        {bmp, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptionSuffixOf(c.record), c.suffix);
}

TEST(Caption, WholeTextAndStyle) {
    ImageRecord r = Tiff(12, 0, 0);
    r.displayRatio = "0.5";
    EXPECT_EQ(CaptionOf(r, "NAME"), "[1 ]  (50%) File Name : sample.tif  (12bit)");
    // Slots count from 0, the caption from 1.
    r.slot = 7;
    r.displayRatio = "0.333";
    EXPECT_EQ(CaptionOf(r, "FULL"), "[8 ]  (33.3%) File Name : /data/cam/sample.tif  (12bit)");
    r.sourcePath = "/a/very/long/folder/name/that/goes/on/and/on/for/ever/sample.tif";
    const std::string caption = CaptionOf(r, "FULL");
    EXPECT_NE(caption.find("/a/ve....."), std::string::npos) << caption;
    // The name and suffix take 10 + 9 = 19 characters and must survive the shortening of the path.
    EXPECT_EQ(caption.substr(caption.size() - 19), "sample.tif  (12bit)");
}

TEST(TypeText, DepthColourAndFormat) {
    struct Case {
        std::uint32_t bits;
        std::uint8_t colour;
        std::uint32_t kind;
        const char* text;
    };
    // A depth of 9 drops the depth part.
    const Case cases[] = {
        {8, 0, 1, "8bit  B/W  BMP "},
        {16, 1, 3, "16bit  RGB  TIFF "},
        {12, 0, 2, "12bit  B/W  TIFF "},
        {9, 1, 0, " RGB unknown"},
    };
    for (const Case& c : cases) {
        ImageRecord r;
        r.bitsPerSample = c.bits;
        r.isColour = c.colour;
        r.fileKind = c.kind;
        EXPECT_EQ(TypeTextOf(r), c.text);
    }
}

}  // namespace
}  // namespace nivora
