#pragma once
// Desktop services: message box, file dialogs, clipboard, mouse and keyboard state, screen
// metrics, wait cursor and opening a URL. All go through the current ui::Backend, so the
// test harness can answer them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/events.h"
#include "platform/ui/geometry.h"

namespace nivora::ui {
class Dialog;
}

namespace nivora::services {

// Message box with an OK button, with or without the exclamation icon of a warning.
enum class MessageIcon { None, Exclamation };
void MessageBox(std::string_view text, std::string_view caption,
                MessageIcon icon = MessageIcon::None);

struct FileDialogRequest {
    // "All Files(*.*)|*.*|BMP Files(*.bmp)|*.bmp||": pairs of a name and ';'-separated patterns.
    std::string filter;
    std::string defaultExtension;  // without the dot; appended to a chosen name without one
    // Initial folder and file name joined ("/home/u/Pictures/*.*" or "/tmp/region.bmp"). A
    // name with '*' or '?' only selects the folder.
    std::string initialPath;
    std::string title;  // empty: the desktop's default
};

struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};
// Splits a filter text; stops at the empty pair that ends it ("||") and drops an unpaired name.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);
// Appends "." + extension when the file name (after the last '/') has no '.'.
std::string ApplyDefaultExtension(std::string path, std::string_view extension);
// Where a file dialog opens for an initial path: the path's folder, or its nearest existing
// parent when the folder is missing (a fresh account may have no Pictures or Documents folder),
// and the file name to propose there (empty for a folder or a name with '*' or '?').
struct DialogPlace {
    std::string folder;
    std::string name;
    friend bool operator==(const DialogPlace&, const DialogPlace&) = default;
};
DialogPlace InitialDialogPlace(std::string_view initialPath);

// Return the chosen path, nullopt when cancelled. The save dialog asks before overwriting.
std::optional<std::string> OpenFileDialog(const FileDialogRequest& request,
                                          ui::Dialog* owner = nullptr);
std::optional<std::string> SaveFileDialog(const FileDialogRequest& request,
                                          ui::Dialog* owner = nullptr);

void SetClipboardText(std::string_view text);
std::string GetClipboardText();

ui::Point CursorPos();  // screen pixels
bool IsMouseButtonDown(ui::MouseButton button);
bool IsShiftDown();
bool IsCtrlDown();

struct ScreenMetrics {
    ui::Size screen;    // primary screen
    ui::Rect workArea;  // primary screen minus panels
    int captionHeight = 0;
    friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};
ScreenMetrics GetScreenMetrics();
bool IsOnAnyScreen(ui::Point screen);  // a monitor contains the point
// True when a window's frame is always kept on the desktop, so a window placed with its
// caption above the screen ends up lower than placed.
bool FramesStayOnDesktop();

// Shows the wait cursor over every window while it lives.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Opens a URL (or a file) with the desktop. False when the desktop refused.
bool OpenUrl(std::string_view url);

}  // namespace nivora::services
