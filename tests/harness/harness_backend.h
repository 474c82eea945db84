#pragma once
// Private to the harness: the backend that answers for the desktop during a test.
#include "harness/harness.h"
#include "platform/ui/backend.h"

namespace nivora::harness {

class HarnessBackend final : public ui::Backend {
  public:
    VirtualClock clock;
    ScriptedUser user;
    DialogRecord record;
    int driveDepth = 0;  // harness calls in progress; posted deletions run only at depth 0

    void StartTimer(ui::Dialog& window, int id, int ms) override;
    void StopTimer(ui::Dialog& window, int id) override;
    void StopAllTimers(ui::Dialog& window) override;
    void RunModalLoop(ui::Dialog& dialog) override;
    void EndModalLoop(ui::Dialog&) override {}
    void WindowShown(ui::Dialog& window) override;
    int TrackPopupMenu(ui::Dialog& owner, const std::vector<ui::MenuItem>& items, ui::Point screen,
                       const std::vector<int>& greyed) override;
    void MessageBox(std::string_view text, std::string_view caption,
                    services::MessageIcon icon) override;
    std::optional<std::string> FileDialog(const services::FileDialogRequest& request, bool save,
                                          ui::Dialog* owner) override;
    void SetClipboardText(std::string_view text) override { user.clipboard = std::string(text); }
    std::string ClipboardText() override { return user.clipboard; }
    ui::Point CursorPos() override { return user.cursor_; }
    bool IsMouseButtonDown(ui::MouseButton button) override;
    bool IsShiftDown() override { return user.shift_; }
    bool IsCtrlDown() override { return user.ctrl_; }
    services::ScreenMetrics ScreenMetrics() override { return user.screen_; }
    bool IsOnAnyScreen(ui::Point screen) override;
    ui::Rect DesktopArea() override;
    void SetWaitCursor(bool on) override;
    bool OpenUrl(std::string_view url) override;
    void ShowTooltip(ui::Dialog& window, std::string_view text, ui::Point screen, int ms) override;

    // Deletes the widgets of destroyed windows once no harness call is running.
    void FlushDeletes();

  private:
    int waitDepth_ = 0;
};

// The harness of the running test; null outside one.
HarnessBackend* Current();

// Marks a harness call in progress for the posted-deletion rule.
class DriveScope {
  public:
    DriveScope();
    ~DriveScope();
};

}  // namespace nivora::harness
