#pragma once

#include <string_view>

namespace nivora {

// True when the text is not empty and holds only the characters "0" to "9"; a sign, a
// blank or a decimal point makes it false.
bool IsDigitsOnly(std::string_view text);

}  // namespace nivora
