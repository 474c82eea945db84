#pragma once
// The value-range check behind numeric entry fields and the texts of the dialog that
// reports a value out of range.

#include <cstdint>
#include <string>

namespace nivora {

enum ValueCheckKind : std::int32_t {
    kCheckMinimumOnly = 1,
    kCheckMaximumOnly = 2,
    kCheckBetween = 3,
    kCheckAlwaysRejected = 4,
};

inline constexpr std::int32_t kValueRangeErrorMode = 1;  // any other mode is a warning

// The fields the caller fills before the check; the three lines are built when the dialog
// opens. The failure kind starts at 0, which leaves the range line empty when the input
// fails the digits test (the check then does not say which limit was broken).
struct ValueRangeData {
    std::string errorLine;
    std::string rangeLine;
    std::string itemLine;
    std::string itemName;
    std::int32_t mode = 0;
    std::int32_t checkKind = 0;
    std::string input;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t failureKind = 0;
};

// True when the input passes the check kind; otherwise sets the failure kind (except when
// the input is not digits only) and returns false.
bool CheckValueRange(ValueRangeData& data);

// "Nivora (Error)" in error mode, "Nivora (Warning)" otherwise.
std::string ValueRangeTitle(std::int32_t mode);

// Fills the item, error and range lines from the other fields.
void BuildValueRangeLines(ValueRangeData& data);

}  // namespace nivora
