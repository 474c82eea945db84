/*
 * Finds a ratio's list position by comparing texts exactly, not as numbers.
 */
#include "app/display_size_list.h"

namespace nivora {

int DisplaySizeIndexOf(std::string_view ratio) {
    for (std::size_t i = 0; i < kDisplaySizeItems.size(); ++i) {
        if (kDisplaySizeItems[i].ratio == ratio) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace nivora
