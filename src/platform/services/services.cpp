#include "platform/services/services.h"

#include "platform/ui/backend.h"

#include <filesystem>
#include <system_error>

namespace nivora::services {

namespace {

// Keeps empty pieces: "a||" gives "a", "" and "", and an empty text gives one empty piece.
// ParseFileFilter needs them to see where its list ends.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = s.find(sep, start);
        parts.emplace_back(
            s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
    std::vector<FileFilter> filters;
    const std::vector<std::string> parts = Split(filter, '|');
    // "A|*.a;*.b||" splits into "A", "*.a;*.b", "" and "": i = 0 yields one filter with two
    // patterns, and i = 2 meets the empty name and stops.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;  // "||" ends the list
        FileFilter f;
        f.name = parts[i];
        for (std::string& p : Split(parts[i + 1], ';'))
            if (!p.empty()) f.patterns.push_back(std::move(p));
        // A name without patterns is skipped, but the pairs after it are still read.
        if (f.patterns.empty()) continue;
        filters.push_back(std::move(f));
    }
    return filters;
}

DialogPlace InitialDialogPlace(std::string_view initialPath) {
    DialogPlace place;
    const std::size_t slash = initialPath.rfind('/');
    const std::string_view name =
        initialPath.substr(slash == std::string_view::npos ? 0 : slash + 1);
    if (name.find_first_of("*?") == std::string_view::npos) place.name = std::string(name);
    if (slash == std::string_view::npos) return place;
    // The slash stays on, so that "/x" gives the root and not an empty path.
    std::filesystem::path folder(std::string(initialPath.substr(0, slash + 1)));
    std::error_code ec;
    // With its trailing slash "/a/b/" has no file name and its parent_path is "/a/b", hence the
    // second step up to "/a". The root is its own parent and ends the climb; a relative path may
    // end empty. A failed test counts as a missing folder, since the error code overload does not
    // throw.
    while (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        const std::filesystem::path parent =
            folder.has_filename() ? folder.parent_path() : folder.parent_path().parent_path();
        if (parent == folder) break;
        folder = parent;
    }
    place.folder = folder.string();
    return place;
}

std::string ApplyDefaultExtension(std::string path, std::string_view extension) {
    if (extension.empty() || path.empty() || path.back() == '/') return path;
    const std::size_t slash = path.rfind('/');
    const std::string_view name =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.find('.') == std::string_view::npos) {
        // The append may reallocate path, so name must not be read from here on.
        path += '.';
        path += extension;
    }
    return path;
}

void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
    ui::CurrentBackend().MessageBox(text, caption, icon);
}

std::optional<std::string> OpenFileDialog(const FileDialogRequest& request, ui::Dialog* owner) {
    return ui::CurrentBackend().FileDialog(request, false, owner);
}

std::optional<std::string> SaveFileDialog(const FileDialogRequest& request, ui::Dialog* owner) {
    std::optional<std::string> path = ui::CurrentBackend().FileDialog(request, true, owner);
    if (path) *path = ApplyDefaultExtension(std::move(*path), request.defaultExtension);
    return path;
}

void SetClipboardText(std::string_view text) { ui::CurrentBackend().SetClipboardText(text); }
std::string GetClipboardText() { return ui::CurrentBackend().ClipboardText(); }
ui::Point CursorPos() { return ui::CurrentBackend().CursorPos(); }
bool IsMouseButtonDown(ui::MouseButton button) {
    return ui::CurrentBackend().IsMouseButtonDown(button);
}
bool IsShiftDown() { return ui::CurrentBackend().IsShiftDown(); }
bool IsCtrlDown() { return ui::CurrentBackend().IsCtrlDown(); }
ScreenMetrics GetScreenMetrics() { return ui::CurrentBackend().ScreenMetrics(); }
bool IsOnAnyScreen(ui::Point screen) { return ui::CurrentBackend().IsOnAnyScreen(screen); }
bool FramesStayOnDesktop() { return ui::CurrentBackend().FramesStayOnDesktop(); }

WaitCursor::WaitCursor() { ui::CurrentBackend().SetWaitCursor(true); }
WaitCursor::~WaitCursor() { ui::CurrentBackend().SetWaitCursor(false); }

bool OpenUrl(std::string_view url) { return ui::CurrentBackend().OpenUrl(url); }

}  // namespace nivora::services
