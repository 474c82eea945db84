/*
 * Checks the number reading and text conversions behind the zoom ratio, which is kept as text such
 * as "0.5" and shown as a percentage, and the two checks on a wanted zoom. One asks whether an
 * image at that ratio stays within the display limit, the other whether typed text is a percentage
 * in range. Both report through message texts that are compared word for word, so a change of
 * wording has to be made here too.
 */
#include "viewstate/ratio_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace nivora {
namespace {

TEST(WToF, ReadsLikeTheRuntimeWhateverTheLocale) {
    // A comma locale must not change how "0.5" reads (the toolkit sets the user's locale).
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Takes the first comma locale that is installed; with none of them the rows still run, under
    // the locale already set. The old name was copied into a string because a later setlocale call
    // may overwrite the one it returned.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name)) break;

    struct Row {
        const char* text;
        double value;
    };
    // The longest start of the text that forms a decimal number counts and the rest is ignored. An
    // exponent without digits is part of that rest, so "1e+" is 1, and "0x10" stops after the 0.
    // Words such as "inf" and "nan" are no numbers here.
    const Row rows[] = {
        {"0.5", 0.5},      {"  \t0.500", 0.5}, {"+2", 2.0},    {"-1.25", -1.25}, {".5", 0.5},
        {"5.", 5.0},       {"12.5%", 12.5},    {"1e2", 100.0}, {"1e", 1.0},      {"1e+", 1.0},
        {"2.5E-1x", 0.25}, {"0,5", 0.0},       {"", 0.0},      {"abc", 0.0},     {"-", 0.0},
        {".", 0.0},        {"inf", 0.0},       {"nan", 0.0},   {"0x10", 0.0},    {"5 0", 5.0},
        {"1e-400", 0.0},
    };
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(WToF(r.text), r.value) << r.text;
    EXPECT_EQ(WToF("1e400"), HUGE_VAL);
    EXPECT_EQ(WToF("-1e400"), -HUGE_VAL);
    EXPECT_EQ(FormatRatioPercent("0.333", true, 0), "33.3%");  // "." also on output
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(WToI, StopsAtTheFirstNonDigitAndSaturates) {
    struct Row {
        const char* text;
        int value;
    };
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would not be an int constant.
    const Row rows[] = {
        {"10000", 10000},
        {" 42", 42},
        {"-7x", -7},
        {"+3", 3},
        {"1.9", 1},
        {"", 0},
        {"x1", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Row& r : rows) EXPECT_EQ(WToI(r.text), r.value) << r.text;
}

TEST(RatioTexts, ConvertBothWays) {
    struct Row {
        const char* ratio;
        bool percent;
        int width;
        const char* shown;
    };
    // The width pads the number alone and the percent sign comes after it: at width 10, "50" gets
    // eight blanks and the text is 11 characters long.
    const Row shown[] = {
        {"0.5", true, 0, "50%"},     {"0.333", true, 0, "33.3%"},
        {"10.00", true, 0, "1000%"}, {"0.500", true, 10, "        50%"},
        {"1", false, 0, "100"},      {"0.05", false, 4, "   5"},
        {"0.125", false, 2, "12.5"},  // wider than the width: no padding
        {"junk", true, 0, "0%"},
    };
    for (const Row& r : shown)
        EXPECT_EQ(FormatRatioPercent(r.ratio, r.percent, r.width), r.shown) << r.ratio;

    struct Back {
        const char* percent;
        const char* ratio;
    };
    // Ratios keep at least two decimals and a third only when it is needed, so 12.5 gives "0.125"
    // and 50 gives "0.50". Empty text stays empty instead of becoming a zero ratio.
    const Back back[] = {
        {"50", "0.50"},   {"50%", "0.50"}, {"12.5", "0.125"}, {"1000%", "10.00"},
        {"0.96", "0.01"}, {"75", "0.75"},  {"", ""},          {"100%%", "1.00"},
    };
    for (const Back& b : back) EXPECT_EQ(PercentToRatioText(b.percent), b.ratio) << b.percent;

    EXPECT_EQ(RatioToText(0.5), "0.500");
    EXPECT_EQ(RatioToText(1.0 / 3.0), "0.333");
    // 12.5 goes up to 13; rounding halves to the even number would give 12.
    EXPECT_EQ(RatioToWholePercent(0.125), "13");
    EXPECT_EQ(RatioToWholePercent(0.5), "50");
    EXPECT_EQ(RatioToWholePercent(1e300), "2147483647");  // no overflow
}

ImageRecord Image(std::uint16_t w, std::uint16_t h) {
    ImageRecord r;
    r.width = w;
    r.height = h;
    return r;
}

// Each side times the ratio may reach 22,000, that number included. The suggested maximum is a
// multiple of ten below the limit: 22000 / 4000 is 550%, which gives 540%, and a side of 100 gives
// 21990%.
TEST(ZoomFits, AllowsUpTo22000DisplayPixelsEachWay) {
    RatioMessage msg;
    EXPECT_TRUE(ZoomFits(Image(4000, 100), "5.50", &msg));  // exactly 22,000
    ASSERT_FALSE(ZoomFits(Image(4000, 100), "6.00", &msg));
    EXPECT_EQ(msg.titleSuffix, " : Error - Image display failed.");
    EXPECT_EQ(msg.middle, "");
    EXPECT_EQ(msg.top, "A \"600%\" zoom is too large to display.");
    EXPECT_EQ(msg.bottom, "The maximum zoom level for this image is \"540%\".");

    EXPECT_FALSE(ZoomFits(Image(30000, 10), "1.00", &msg));
    // The message pointer may be left out when only the answer matters.
    EXPECT_TRUE(ZoomFits(Image(30000, 10), "0.50"));
    // The height decides when the width fits: 22000 / 3000 -> 733 -> 730.
    ASSERT_FALSE(ZoomFits(Image(100, 3000), "8.00", &msg));
    EXPECT_EQ(msg.bottom, "The maximum zoom level for this image is \"730%\".");
    // 22000.9 display pixels still truncates to 22000.
    EXPECT_TRUE(DisplayFits(22001, 1, 0.99999));
    EXPECT_FALSE(DisplayFits(22001, 1, 1.0));
    // Texts from the settings file that are no number, or absurd, never crash the check.
    EXPECT_TRUE(ZoomFits(Image(100, 100), "junk"));
    EXPECT_FALSE(ZoomFits(Image(100, 100), "1e400", &msg));
    EXPECT_EQ(msg.bottom, "The maximum zoom level for this image is \"21990%\".");
    // An image without size is accepted even at an infinite ratio.
    EXPECT_TRUE(ZoomFits(Image(0, 0), "1e400"));
}

TEST(ValidateDisplaySizeText, AcceptsOnlyPercentagesInRange) {
    using V = DisplaySizeVerdict;
    struct Row {
        const char* text;
        V verdict;
        const char* rangeInput;
    };
    // The rows fit rounding to one decimal and then dropping the fraction: 0.96 becomes 1.0 and 1,
    // 0.94 becomes 0.9 and 0, 12.5 becomes 12. By that route 10000.1 would end up as 10000 and
    // pass the range, so it needs the separate kOutOfRange verdict. Blanks may stand around a bare
    // number or before it, but not next to the percent sign.
    const Row rows[] = {
        {"50", V::kAccepted, "50"},       {"50%", V::kAccepted, "50"},
        {"12.5", V::kAccepted, "12"},     {"0.96", V::kAccepted, "1"},
        {"10000", V::kAccepted, "10000"}, {" 50%", V::kAccepted, "50"},
        {"50 ", V::kAccepted, "50"},      {"10000.0", V::kAccepted, "10000"},
        {"0.94", V::kRangeRefused, "0"},  {"10001", V::kRangeRefused, "10001"},
        {"0", V::kRangeRefused, "0"},     {"10000.1", V::kOutOfRange, ""},
        {"10000.9%", V::kOutOfRange, ""}, {"50.", V::kInvalidText, ""},
        {"50.%", V::kInvalidText, ""},    {"%50", V::kInvalidText, ""},
        {"5.0.0", V::kInvalidText, ""},   {"50%%", V::kInvalidText, ""},
        {"", V::kInvalidText, ""},        {"%", V::kInvalidText, ""},
        {"   ", V::kInvalidText, ""},     {"50 %", V::kInvalidText, ""},
        {"5 0", V::kInvalidText, ""},     {"50% ", V::kInvalidText, ""},
        {"-5", V::kInvalidText, ""},      {"5e1", V::kInvalidText, ""},
    };
    for (const Row& r : rows) {
        const DisplaySizeCheck c = ValidateDisplaySizeText(r.text);
        EXPECT_EQ(c.verdict, r.verdict) << '"' << r.text << '"';
        // Only these two verdicts got as far as the range check, so only they have its inputs to
        // compare; the empty rangeInput of the other rows is not used.
        if (r.verdict == V::kAccepted || r.verdict == V::kRangeRefused) {
            EXPECT_EQ(c.range.input, r.rangeInput) << r.text;
            EXPECT_EQ(c.range.itemName, "Display Size Ratio");
            EXPECT_EQ(c.range.minimum, 1);
            EXPECT_EQ(c.range.maximum, 10000);
            EXPECT_EQ(c.range.checkKind, kCheckBetween);
            EXPECT_EQ(c.range.mode, 1);
        }
        if (r.verdict == V::kRangeRefused) {
            EXPECT_EQ(c.range.failureKind, kCheckBetween) << r.text;
        }
    }

    const DisplaySizeCheck invalid = ValidateDisplaySizeText("50%%");
    EXPECT_EQ(invalid.message.titleSuffix, " : Error- Invalid Value");
    EXPECT_EQ(invalid.message.middle, "");
    EXPECT_EQ(invalid.message.top, "Input Value: \"50%%\"");
    EXPECT_EQ(invalid.message.bottom, "The input string is invalid.");

    // This message shows the number without its percent sign, while the one for invalid text
    // quotes the input as typed.
    const DisplaySizeCheck outOfRange = ValidateDisplaySizeText("10000.1%");
    EXPECT_EQ(outOfRange.message.titleSuffix, " : Error");
    EXPECT_EQ(outOfRange.message.top, "The input value: 10000.1");
    EXPECT_EQ(outOfRange.message.bottom, "Out of range");

    // A long run of digits saturates instead of overflowing, and is refused by the range.
    const DisplaySizeCheck huge = ValidateDisplaySizeText("99999999999999999999");
    EXPECT_EQ(huge.verdict, V::kRangeRefused);
    EXPECT_EQ(huge.range.input, "2147483647");
}

}  // namespace
}  // namespace nivora
