#pragma once
// Everything that depends on wall time or on the user's desktop goes through one backend:
// timers, modal loops, popup menus, message boxes, file dialogs, clipboard, input state,
// screen metrics, tooltips. Production uses the toolkit; the test harness installs its own
// (virtual clock, scripted user).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/services.h"
#include "platform/ui/dialog.h"

namespace nivora::ui {

class Backend {
  public:
    virtual ~Backend() = default;

    virtual void StartTimer(Dialog& window, int id, int milliseconds) = 0;
    virtual void StopTimer(Dialog& window, int id) = 0;
    virtual void StopAllTimers(Dialog& window) = 0;

    // The window is built, initialised and shown; returns once EndDialog was called.
    virtual void RunModalLoop(Dialog& dialog) = 0;
    virtual void EndModalLoop(Dialog& dialog) = 0;
    // A window was built (modal or modeless), before OnInitDialog.
    virtual void WindowCreated(Dialog& /*window*/) {}
    // A modeless window became visible for the first time.
    virtual void WindowShown(Dialog& /*window*/) {}

    virtual int TrackPopupMenu(Dialog& owner, const std::vector<MenuItem>& items, Point screen,
                               const std::vector<int>& greyed) = 0;
    virtual void MessageBox(std::string_view text, std::string_view caption,
                            services::MessageIcon icon) = 0;
    virtual std::optional<std::string> FileDialog(const services::FileDialogRequest& request,
                                                  bool save, Dialog* owner) = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
    virtual std::string ClipboardText() = 0;
    virtual Point CursorPos() = 0;
    virtual bool IsMouseButtonDown(MouseButton button) = 0;
    virtual bool IsShiftDown() = 0;
    virtual bool IsCtrlDown() = 0;
    virtual services::ScreenMetrics ScreenMetrics() = 0;
    virtual bool IsOnAnyScreen(Point screen) = 0;
    // What the screens cover together: no toolkit window is made larger than that.
    virtual Rect DesktopArea() {
        const services::ScreenMetrics m = ScreenMetrics();
        return Rect{0, 0, m.screen.width, m.screen.height};
    }
    // Whether window frames are kept on the desktop (services::FramesStayOnDesktop).
    virtual bool FramesStayOnDesktop() { return false; }
    virtual void SetWaitCursor(bool on) = 0;
    virtual bool OpenUrl(std::string_view url) = 0;
    virtual void ShowTooltip(Dialog& window, std::string_view text, Point screen,
                             int milliseconds) = 0;
};

// nullptr restores the toolkit backend.
void SetBackend(Backend* backend);
Backend& CurrentBackend();

}  // namespace nivora::ui
