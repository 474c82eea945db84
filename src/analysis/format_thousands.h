#pragma once
// Counts with thousands separators, the first group right-aligned in three characters.

#include <cstdint>
#include <string>

namespace nivora {

// "  0", " 42", " 12,345", "  1,000,000,000"; "---" above one thousand million.
std::string FormatThousands(std::uint32_t v);

}  // namespace nivora
