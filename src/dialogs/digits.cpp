/*
 * Checks text byte by byte, stopping at the first non-digit; empty text fails.
 */
#include "dialogs/digits.h"

namespace nivora {

bool IsDigitsOnly(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace nivora
