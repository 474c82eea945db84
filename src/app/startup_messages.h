#pragma once
// Start-up notices, shown in the platform's message box with the program's name as caption.

#include <string_view>

namespace nivora {

inline constexpr std::string_view kAppName = "Nivora";
inline constexpr std::string_view kLockErrorMessage = "\"Nivora\" found opening error";
inline constexpr std::string_view kAlreadyOpenMessage = "\"Nivora\" is already open !";

}  // namespace nivora
