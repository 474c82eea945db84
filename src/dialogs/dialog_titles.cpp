/*
 * Builds window titles by appending to a copy of the product name; the blank is added even before
 * an empty suffix.
 */
#include "dialogs/dialog_titles.h"

namespace nivora {

std::string ErrorBoxTitle(std::string_view suffix) {
    std::string title(kProductName);
    title += ' ';
    title += suffix;
    title += "   ";
    return title;
}

std::string MessageBoxTitle(std::string_view suffix) {
    std::string title(kProductName);
    title += ' ';
    title += suffix;
    return title;
}

}  // namespace nivora
