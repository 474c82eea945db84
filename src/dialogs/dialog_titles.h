#pragma once
// Titles of the program's own message windows. Every one begins with the product name.

#include <string>
#include <string_view>

namespace nivora {

inline constexpr std::string_view kProductName = "Nivora";

// Error box: "Nivora", a blank, the suffix and three blanks (" : Error" thus gives two
// blanks before the colon).
std::string ErrorBoxTitle(std::string_view suffix);

// Confirmation and information boxes: "Nivora", a blank and the suffix.
std::string MessageBoxTitle(std::string_view suffix);

// The self-closing notice (the spelling is the program's own).
inline constexpr std::string_view kOneshotTitle = "Nivora : Infomation";

inline constexpr std::string_view kPleaseWaitTitle = "Nivora (Loading File Data)";
inline constexpr std::string_view kPleaseWaitText = "Loading data. Please wait... ";

}  // namespace nivora
