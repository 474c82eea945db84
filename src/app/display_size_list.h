#pragma once
// The main control window's display size list: 15 sizes, each item right-aligned in nine
// characters so that the sorted list stays in numeric order, each standing for a ratio text.

#include <array>
#include <string_view>

namespace nivora {

struct DisplaySizeItem {
    std::string_view item;   // text of the list item
    std::string_view ratio;  // the IMG_SIZE text it stands for
};

inline constexpr std::array<DisplaySizeItem, 15> kDisplaySizeItems{{
    {"       5%", "0.05"},
    {"      10%", "0.10"},
    {"      20%", "0.20"},
    {"      30%", "0.30"},
    {"      40%", "0.40"},
    {"      50%", "0.50"},
    {"      60%", "0.60"},
    {"      70%", "0.70"},
    {"      80%", "0.80"},
    {"      90%", "0.90"},
    {"     100%", "1.00"},
    {"     150%", "1.50"},
    {"     200%", "2.00"},
    {"     500%", "5.00"},
    {"    1000%", "10.00"},
}};

// Index of the item whose ratio text equals `ratio` exactly, or -1 ("0.500" is no item).
int DisplaySizeIndexOf(std::string_view ratio);

}  // namespace nivora
