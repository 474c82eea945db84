#include "imagefile/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace nivora {
namespace {

TEST(FileNameOf, TakesWhatFollowsTheLastSlash) {
    EXPECT_EQ(FileNameOf("/img/a.bmp"), "a.bmp");
    EXPECT_EQ(FileNameOf("a.bmp"), "a.bmp");
    EXPECT_EQ(FileNameOf("/img/"), "");
    // A backslash is an ordinary character of a Linux file name.
    EXPECT_EQ(FileNameOf("/img/x\\y.bmp"), "x\\y.bmp");
}

TEST(DisplayWidth, CountsWideCharactersTwice) {
    struct Row {
        const char* text;
        int width;
    };
    const Row rows[] = {
        {"", 0},
        {"AB", 2},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4},  // two CJK ideographs
        {"\xEF\xBC\xA1", 2},              // U+FF21 full-width A
        {"\xE3\x80\x80", 2},              // U+3000, first of the wide range
        {"\xE9\xBF\xBF", 2},              // U+9FFF, last of it
        {"\xEA\x80\x80", 1},              // U+A000, just past it
        {"\xEF\xBD\xA0\xEF\xBD\xA1", 3},  // U+FF60 wide, U+FF61 half-width
        {"\xEF\xBF\xA6\xEF\xBF\xA7", 3},  // U+FFE6 wide, U+FFE7 narrow
        {"\xC3\xA9", 1},                  // e acute: one character, not two bytes
        {"\xFF"
         "A",
         2},  // a stray byte is one narrow character
    };
    for (const Row& r : rows) EXPECT_EQ(DisplayWidth(r.text), r.width) << r.text;
}

TEST(ShortenForDisplay, KeepsHeadAndAsMuchTailAsFits) {
    const std::string ascii60 = "/home/user/pictures/camera/line_a/2026/12/18/frame_0001.bmp_";
    ASSERT_EQ(ascii60.size(), 60u);
    const std::string kanji = "\xE6\x97\xA5";  // one wide character
    std::string wide30;
    for (int i = 0; i < 30; ++i) wide30 += kanji;  // 60 columns

    struct Row {
        int max;
        std::string text;
        std::string expected;
    };
    const Row rows[] = {
        // 5 characters, five dots, then the last 36 characters: 46 columns.
        {45, ascii60, ascii60.substr(0, 5) + "....." + ascii60.substr(24)},
        {45, std::string(45, 'x'), std::string(45, 'x')},
        {45, std::string(46, 'x'), "xxxxx....." + std::string(36, 'x')},
        // Wide characters: head is 10 columns + 5 dots = 15, budget 30; the tail takes
        // characters until it passes 30 columns, keeping the one that passed: 16 of them.
        {45, wide30,
         [&] {
             std::string head, tail;
             for (int i = 0; i < 5; ++i) head += kanji;
             for (int i = 0; i < 16; ++i) tail += kanji;
             return head + "....." + tail;
         }()},
    };
    for (const Row& r : rows) {
        const std::string got = ShortenForDisplay(r.max, r.text);
        EXPECT_EQ(got, r.expected) << r.text;
        if (got != r.text) {
            EXPECT_GT(DisplayWidth(got), r.max);
            EXPECT_LE(DisplayWidth(got), r.max + 2);
        }
    }
    // Mixed text: a wide character overflowing the budget stays whole (never cut mid-byte).
    const std::string mixed = "abcde" + std::string(30, 'x') + kanji + std::string(10, 'y');
    const std::string got = ShortenForDisplay(45, mixed);
    EXPECT_EQ(got, "abcde....." + std::string(24, 'x') + kanji + std::string(10, 'y'));
}

TEST(CopyTextToClipboard, HandsTheTextToTheInstalledSink) {
    CopyTextToClipboard("nothing installed: no effect, no crash");
    std::string received;
    SetClipboardSink([&](const std::string& t) { received = t; });
    const std::string path = "/img/\xE6\x97\xA5\xE6\x9C\xAC/a b.bmp";
    CopyTextToClipboard(path);
    EXPECT_EQ(received, path);
    SetClipboardSink(nullptr);
}

}  // namespace
}  // namespace nivora
