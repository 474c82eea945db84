/*
 * Tests a check of typed numbers against limits and the message texts built from its outcome, with
 * ValueRangeData as the state both share. CheckValueRange reads the kind, limits and input and
 * records a broken limit in failureKind. BuildValueRangeLines then turns that kind and the mode
 * into text lines in the same struct, so the check comes first unless failureKind is set by hand.
 */
#include "dialogs/value_range.h"

#include <gtest/gtest.h>

#include "dialogs/digits.h"

namespace nivora {
namespace {

TEST(IsDigitsOnly, AcceptsOnlyNonEmptyDecimalDigits) {
    EXPECT_TRUE(IsDigitsOnly("0123456789"));
    // Signs and spaces fail too, so negative input never passes. The last entry is a full-width
    // digit, several bytes in UTF-8 and none of them an ASCII digit.
    for (std::string_view bad : {"", "12a", "-1", "+1", " 1", "1 ", "1.5", "１"}) {
        EXPECT_FALSE(IsDigitsOnly(bad)) << bad;
    }
}

TEST(CheckValueRange, TableOfChecks) {
    struct Row {
        std::int32_t kind, minimum, maximum;
        const char* input;
        bool passes;
        std::int32_t failureKind;
    };
    // Kind 1 tests only the minimum: with limits 5 and 0, "5" passes although it exceeds the
    // maximum.
    const Row rows[] = {
        {3, 0, 255, "255", true, 0},
        {3, 0, 255, "0", true, 0},
        {3, 0, 255, "007", true, 0},  // read as 7
        {3, 0, 255, "256", false, 3},
        {3, 1, 10000, "0", false, 3},
        {3, 0, 255, "-1", false, 0},  // fails the digits test: failure kind untouched
        {3, 0, 255, "", false, 0},
        {3, 0, 255, "99999999999999", false, 3},  // past the int range, still too large
        {1, 5, 0, "5", true, 0},
        {1, 5, 0, "4", false, 1},
        {2, 0, 9, "9", true, 0},
        {2, 0, 9, "10", false, 2},
        {4, 0, 9, "5", false, 4},
        {4, 0, 9, "abc", false, 4},  // always rejected, before the digits test
        {7, 0, 9, "5", false, 0},    // unknown kind
    };
    for (const Row& r : rows) {
        // A fresh struct for each row: a reused one would carry the 3 left by "0" into the "-1"
        // row, which expects 0.
        ValueRangeData d;
        d.checkKind = r.kind;
        d.minimum = r.minimum;
        d.maximum = r.maximum;
        d.input = r.input;
        EXPECT_EQ(CheckValueRange(d), r.passes) << r.kind << " " << r.input;
        EXPECT_EQ(d.failureKind, r.failureKind) << r.kind << " " << r.input;
    }
}

TEST(ValueRangeDialogTexts, LinesByModeAndFailureKind) {
    ValueRangeData d;
    d.itemName = "Display Size Ratio";
    d.input = "20000";
    d.minimum = 1;
    d.maximum = 10000;
    d.mode = 1;
    d.failureKind = 3;
    BuildValueRangeLines(d);
    EXPECT_EQ(ValueRangeTitle(d.mode), "Nivora (Error)");
    EXPECT_EQ(d.itemLine, "Item: Display Size Ratio");
    EXPECT_EQ(d.errorLine, "Error: Input value (20000)");
    EXPECT_EQ(d.rangeLine, "The value must be between \"1\" and \"10000\".");

    // Item, input and maximum carry over; mode 2 drops the input value from the error line.
    d.mode = 2;
    d.minimum = -5;
    d.failureKind = 1;
    BuildValueRangeLines(d);
    EXPECT_EQ(ValueRangeTitle(d.mode), "Nivora (Warning)");
    EXPECT_EQ(d.errorLine, "Error found");
    EXPECT_EQ(d.rangeLine, "The value must be equal or larger than \"-5\".");

    d.failureKind = 2;
    BuildValueRangeLines(d);
    EXPECT_EQ(d.rangeLine, "The value must be equal or smaller than \"10000\".");

    // Kind 4 shares the two-limit wording of kind 3.
    d.failureKind = 4;
    BuildValueRangeLines(d);
    EXPECT_EQ(d.rangeLine, "The value must be between \"-5\" and \"10000\".");

    // A kind that names no limit leaves no line behind, even from an earlier build.
    d.failureKind = 0;
    BuildValueRangeLines(d);
    EXPECT_EQ(d.rangeLine, "");

    // A digits-test failure leaves the failure kind at its start value: no range line.
    ValueRangeData digitsFailure;
    digitsFailure.mode = 1;
    // The limits can stay unset, because the minus sign fails before any comparison.
    digitsFailure.checkKind = 3;
    digitsFailure.input = "-1";
    EXPECT_FALSE(CheckValueRange(digitsFailure));
    BuildValueRangeLines(digitsFailure);
    EXPECT_EQ(digitsFailure.rangeLine, "");
    EXPECT_EQ(digitsFailure.errorLine, "Error: Input value (-1)");
}

}  // namespace
}  // namespace nivora
