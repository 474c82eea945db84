/*
 * Turns keys and typed text into zero-based frame indexes, and an index back into one-based page
 * text. Rejected input gives nullopt, which differs from a step that stays put at either end.
 */
#include "viewer/page_stepping.h"

#include <charconv>

#include "platform/ui/events.h"

namespace nivora {

std::optional<std::size_t> SteppedPage(std::size_t current, std::size_t count, int key) {
    if (count < 2) return std::nullopt;
    switch (key) {
        // With count 3, current 2 stays at 2; a current beyond the end is also brought back to 2.
        case ui::key::kPageDown: return current + 1 < count ? current + 1 : count - 1;
        case ui::key::kPageUp: return current > 0 ? current - 1 : 0;
        case ui::key::kHome: return 0;
        case ui::key::kEnd: return count - 1;
        default: return std::nullopt;
    }
}

std::optional<std::size_t> TypedPage(const std::string& text, std::size_t count) {
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return std::nullopt;
    std::size_t page = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    const auto [stop, ec] = std::from_chars(first, last, page);
    // "3x" parses as 3 but leaves stop short of last, and an overflowing number sets ec.
    if (ec != std::errc() || stop != last || page < 1 || page > count) return std::nullopt;
    return page - 1;
}

std::string PageCaptionSuffix(std::size_t current, std::size_t count) {
    if (count < 2) return {};
    return " [page " + std::to_string(current + 1) + "/" + std::to_string(count) + "]";
}

}  // namespace nivora
