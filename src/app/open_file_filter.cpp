/*
 * Builds the open dialog's filter string from kReadableKinds, so a new row there appears both in
 * the combined first entry and as an entry of its own without a change here.
 */
#include "app/open_file_filter.h"

namespace nivora {
namespace {

void AddFilter(std::string& filter, std::string_view name, std::string_view patterns) {
    filter.append(name).append("(").append(patterns).append(")|").append(patterns).append("|");
}

}  // namespace

std::string OpenFileFilter() {
    std::string all;
    for (const ReadableKind& kind : kReadableKinds) {
        // A separator goes in only between kinds, never before the first.
        if (!all.empty()) all += ';';
        all += kind.patterns;
    }
    std::string filter;
    AddFilter(filter, kReadableKindsName, all);
    AddFilter(filter, "All Files", "*.*");
    for (const ReadableKind& kind : kReadableKinds) AddFilter(filter, kind.name, kind.patterns);
    return filter + "|";
}

}  // namespace nivora
