/*
 * Checks a typed number against limits and words the outcome. CheckValueRange records the broken
 * limit in failureKind, and BuildValueRangeLines later picks the range text from it, so the check
 * has to run first on the same data. With minimum 20 and input "12", a minimum-only check stores
 * kCheckMinimumOnly and the line then names "20".
 */
#include "dialogs/value_range.h"

#include <climits>

#include "dialogs/digits.h"

namespace nivora {
namespace {

// Digits only by the time it is called; a value past the int range saturates, as the
// runtime's integer reader does, so a huge entry still fails an upper limit.
std::int32_t ReadDigits(const std::string& digits) {
    // 64 bits wide: the value is at most INT32_MAX before each step, so ten times it plus a digit
    // still fits. "2147483648" returns INT32_MAX.
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

std::string Quoted(std::int32_t v) { return "\"" + std::to_string(v) + "\""; }

}  // namespace

bool CheckValueRange(ValueRangeData& data) {
    // Comes before the digits test, so this kind sets the failure kind for any input, even an
    // empty one.
    if (data.checkKind == kCheckAlwaysRejected) {
        data.failureKind = kCheckAlwaysRejected;
        return false;
    }
    if (!IsDigitsOnly(data.input)) return false;
    const std::int32_t value = ReadDigits(data.input);
    switch (data.checkKind) {
        case kCheckMinimumOnly:
            // Both limits are inclusive. Success leaves failureKind as it was, so data used again
            // still holds an earlier failure.
            if (data.minimum <= value) return true;
            data.failureKind = kCheckMinimumOnly;
            return false;
        case kCheckMaximumOnly:
            if (value <= data.maximum) return true;
            data.failureKind = kCheckMaximumOnly;
            return false;
        case kCheckBetween:
            if (data.minimum <= value && value <= data.maximum) return true;
            data.failureKind = kCheckBetween;
            return false;
        // An unknown check kind fails without setting a failure kind.
        default: return false;
    }
}

std::string ValueRangeTitle(std::int32_t mode) {
    return mode == kValueRangeErrorMode ? "Nivora (Error)" : "Nivora (Warning)";
}

void BuildValueRangeLines(ValueRangeData& data) {
    data.itemLine = "Item: " + data.itemName;
    data.errorLine = data.mode == kValueRangeErrorMode ? "Error: Input value (" + data.input + ")"
                                                       : std::string("Error found");
    switch (data.failureKind) {
        case kCheckMinimumOnly:
            data.rangeLine = "The value must be equal or larger than " + Quoted(data.minimum) + ".";
            break;
        case kCheckMaximumOnly:
            data.rangeLine =
                "The value must be equal or smaller than " + Quoted(data.maximum) + ".";
            break;
        case kCheckBetween:
        // Shares the two-limit text, so minimum and maximum are shown even though no value could
        // pass.
        case kCheckAlwaysRejected:
            data.rangeLine = "The value must be between " + Quoted(data.minimum) + " and " +
                             Quoted(data.maximum) + ".";
            break;
        default:
            data.rangeLine.clear();  // no limit was broken that the line could name
            break;
    }
}

}  // namespace nivora
