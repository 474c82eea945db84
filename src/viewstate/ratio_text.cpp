/*
 * Turns ratio texts into percentages and back, and decides whether a display size may be used.
 * Text becomes a number through WToF or WToI and goes back through Fixed, so "." is the decimal
 * point both ways whatever the locale. DisplayFits and ZoomFits share one test per side against
 * the pixel limit. ValidateDisplaySizeText refuses by shape first, then handles a special case at
 * 10000, and leaves the rest of the range to CheckValueRange. No state is kept between calls.
 */
#include "viewstate/ratio_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "dialogs/digits.h"

namespace nivora {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && IsBlank(t[i])) ++i;
    return i;
}

// Fixed-point text with the given decimals, always with "." whatever the locale.
std::string Fixed(double value, int decimals) {
    // The largest double has 309 digits before the point, so with a sign and the three decimals
    // asked for at most here the text fits.
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}

// Saturating conversion for results that are shown as "%d".
int ToIntSaturated(double v) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for a value int
    // cannot hold.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// An optional sign at `i`, stepped over; true for '-'.
bool TakeSign(std::string_view t, std::size_t& i) {
    if (i >= t.size() || (t[i] != '+' && t[i] != '-')) return false;
    return t[i++] == '-';
}

}  // namespace

double WToF(std::string_view t) {
    std::size_t i = SkipBlanks(t);
    // Taken separately because std::from_chars accepts a leading '-' but no '+'; the return puts
    // the sign back.
    const bool negative = TakeSign(t, i);
    const std::size_t start = i;
    std::size_t intDigits = 0;      // integer digits after leading zeros
    std::size_t fracLeadZeros = 0;  // zeros right after the point before any other digit
    bool seenNonZero = false;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
        if (t[i] != '0') seenNonZero = true;
        if (seenNonZero) ++intDigits;
        ++digits;
        ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) {
            if (t[i] != '0') seenNonZero = true;
            else if (!seenNonZero) ++fracLeadZeros;
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return 0.0;
    std::size_t end = i;
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        // An exponent counts only with a digit behind it: "2e+" leaves `end` before the 'e' and
        // reads as 2.
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            expNegative = t[j] == '-';
            ++j;
        }
        if (j < t.size() && IsDigit(t[j])) {
            while (j < t.size() && IsDigit(t[j])) {
                // Growth stops at six digits, so a long exponent cannot overflow and is still far
                // beyond what a double holds.
                if (exponent < 100000) exponent = exponent * 10 + (t[j] - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            end = j;
        }
    }
    double value = 0.0;
    const auto r =
        std::from_chars(t.data() + start, t.data() + end, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // On a range error from_chars leaves `value` unchanged and does not tell overflow from
        // underflow, so the place of the first non-zero digit decides. "1e400" gives 400 + 1 = 401
        // and becomes HUGE_VAL; "0.001e-400" gives -400 - 2 = -402 and becomes 0.
        const long long magnitude =
            exponent + (intDigits > 0 ? static_cast<long long>(intDigits)
                                      : -static_cast<long long>(fracLeadZeros));
        value = magnitude > 0 ? HUGE_VAL : 0.0;
    } else if (r.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

int WToI(std::string_view t) {
    std::size_t i = SkipBlanks(t);
    const bool negative = TakeSign(t, i);
    std::int64_t value = 0;
    // The negative limit is 2147483648, one more than INT_MAX, so INT_MIN can be reached. Clamping
    // after each digit keeps the next value * 10 + 9 inside 64 bits however many digits follow.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    while (i < t.size() && IsDigit(t[i])) {
        value = value * 10 + (t[i] - '0');
        if (value > limit) value = limit;
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

std::string FormatRatioPercent(std::string_view ratioText, bool withPercent, int width) {
    std::string ratio(ratioText);
    if (ratio.find('.') == std::string::npos) ratio += ".00";
    std::string s = Fixed(WToF(ratio) * 100.0, 1);
    // Only a zero decimal goes: 0.5 gives "50.0" and then "50", while 0.333 keeps "33.3". The '%'
    // is added after the padding and so comes on top of `width`.
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (width > 0 && static_cast<std::size_t>(width) > s.size()) s.insert(0, width - s.size(), ' ');
    if (withPercent) s += '%';
    return s;
}

std::string PercentToRatioText(std::string_view percentText) {
    if (percentText.empty()) return {};
    if (percentText.back() == '%') percentText.remove_suffix(1);
    std::string s = Fixed(WToF(percentText) / 100.0, 3);
    // At most one zero is dropped, which leaves two decimals: 50 gives "0.500" and then "0.50". A
    // lone "%" reads as 0 and gives "0.00".
    if (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

std::string RatioToText(double ratio) { return Fixed(ratio, 3); }

std::string RatioToWholePercent(double ratio) {
    return std::to_string(ToIntSaturated(std::trunc(ratio * 100.0 + 0.5)));
}

namespace {

// Display pixels of one side; a side of 0 stays 0 whatever the ratio.
bool SideFits(std::uint32_t side, double ratio) {
    // WToF can return an infinite ratio, and infinity times 0 is NaN, which would fail the
    // comparison below.
    if (side == 0) return true;
    const double pixels = static_cast<double>(side) * ratio;
    return pixels < static_cast<double>(kMaxDisplayPixels + 1);  // truncate(pixels) <= 22000
}

}  // namespace

bool DisplayFits(std::uint32_t width, std::uint32_t height, double ratio) {
    return SideFits(width, ratio) && SideFits(height, ratio);
}

bool ZoomFits(const ImageRecord& record, std::string_view ratioText, RatioMessage* error) {
    const double ratio = WToF(ratioText);
    const bool widthFits = SideFits(record.width, ratio);
    if (widthFits && SideFits(record.height, ratio)) return true;
    if (error) {
        const double side = widthFits ? record.height : record.width;
        const int q = ToIntSaturated(std::trunc(kMaxDisplayPixels / side * 100.0 + 0.5));
        // Names a multiple of ten below q: a side of 3000 gives q = 733 and m = 730, a side of
        // 2000 gives q = 1100 and m = 1090.
        const int m = ((q - 1) / 10) * 10;
        error->titleSuffix = " : Error - Image display failed.";
        error->middle.clear();
        error->top =
            "A \"" + FormatRatioPercent(ratioText, true, 0) + "\" zoom is too large to display.";
        error->bottom = "The maximum zoom level for this image is \"" + std::to_string(m) + "%\".";
    }
    return false;
}

namespace {

std::size_t Count(std::string_view t, char c) {
    std::size_t n = 0;
    for (char x : t) n += x == c;
    return n;
}

bool BadDisplaySizeShape(std::string_view t) {
    if (t.empty()) return true;
    if (Count(t, '.') >= 2 || Count(t, '%') >= 2) return true;
    if (Count(t, '%') == 1) {
        const std::size_t p = t.find('%');
        // The size test has to stand before t[p - 1], which for a lone "%" would read in front of
        // the text.
        if (p != t.size() - 1 || t.size() == 1 || t[p - 1] == '.') return true;
    }
    if (t.back() == '.') return true;
    // Must precede the trimming, because substr throws when its start is npos.
    if (t.find_first_not_of(' ') == std::string_view::npos) return true;
    std::string_view trimmed = t.substr(t.find_first_not_of(' '));
    trimmed = trimmed.substr(0, trimmed.find_last_not_of(' ') + 1);
    std::string rest;
    for (char c : trimmed)
        if (c != '.' && c != '%') rest += c;
    return !IsDigitsOnly(rest);
}

}  // namespace

DisplaySizeCheck ValidateDisplaySizeText(std::string_view text) {
    DisplaySizeCheck check;
    if (BadDisplaySizeShape(text)) {
        check.verdict = DisplaySizeVerdict::kInvalidText;
        check.message = {" : Error- Invalid Value", "",
                         "Input Value: \"" + std::string(text) + "\"",
                         "The input string is invalid."};
        return check;
    }
    std::string_view number = text;
    if (number.back() == '%') number.remove_suffix(1);
    const std::size_t dot = number.find('.');
    const std::string_view whole = number.substr(0, dot);
    const std::string_view firstDecimal =
        dot == std::string_view::npos ? std::string_view() : number.substr(dot + 1, 1);
    // The range check below gets a truncated whole number, so 10000.5 would reach it as 10000; it
    // is refused here instead.
    if (WToI(whole) == 10000 && WToI(firstDecimal) != 0) {
        check.verdict = DisplaySizeVerdict::kOutOfRange;
        check.message = {" : Error", "", "The input value: " + std::string(number), "Out of range"};
        return check;
    }
    const double v = WToF(number);
    // Rounds to one decimal before cutting: 99.97 becomes 100.0 and n = 100, while 0.94 becomes
    // 0.9 and n = 0.
    const int n = ToIntSaturated(std::trunc(std::round(v * 10.0) / 10.0));
    check.range.itemName = "Display Size Ratio";
    check.range.mode = kValueRangeErrorMode;
    check.range.checkKind = kCheckBetween;
    check.range.input = std::to_string(n);
    check.range.minimum = 1;
    check.range.maximum = 10000;
    check.verdict = CheckValueRange(check.range) ? DisplaySizeVerdict::kAccepted
                                                 : DisplaySizeVerdict::kRangeRefused;
    return check;
}

}  // namespace nivora
