#pragma once
// The test harness for windows: the real widgets on the offscreen platform, a virtual clock
// that fires timers, a scripted user who answers dialogs and menus, and a record of every
// dialog, message box, file dialog and popup menu shown. Nothing here sleeps or reads the
// wall clock.
//
//   nivora::harness::Harness h;              // one per test; installs itself
//   h.User().AnswerOpenFile("/tmp/a.bmp");
//   h.User().OnModal([](ui::Dialog& d) { EXPECT_EQ(d.GetItemText(1053), "..."); Click(d, 1); });
//   window->CreateModeless();
//   h.Clock().Advance(500);                  // every due timer of every window, in time order
//   EXPECT_EQ(h.Record().Count(Shown::Kind::MessageBox), 1);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/services.h"
#include "platform/ui/dialog.h"

namespace nivora::harness {

class VirtualClock {
  public:
    std::int64_t Now() const { return now_; }  // milliseconds since the harness started
    // Moves time forward, firing every timer that falls due on the way, earliest first (ties
    // in the order the timers were set). A repeating timer fires again every interval.
    // Timers may be set, killed and the clock advanced again from inside a handler. As with
    // the toolkit's timers, a timer whose handler is still running (a modal run inside it)
    // does not fire again until that handler returns, and the ticks it missed are not made up.
    void Advance(std::int64_t milliseconds);
    // Fires timers until `done` returns true or `limit` ms have passed; true when done.
    bool AdvanceUntil(const std::function<bool()>& done, std::int64_t limit);
    int ActiveTimerCount() const;
    bool HasTimer(const ui::Dialog& window, int id) const;
    std::optional<int> TimerInterval(const ui::Dialog& window, int id) const;

  private:
    friend class HarnessBackend;
    struct Timer {
        ui::Dialog* window;
        int id;
        int interval;
        std::int64_t due;
        std::uint64_t order;
    };
    std::vector<Timer> timers_;
    std::vector<std::uint64_t> running_;  // `order` of the timers whose handler runs now
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

struct PopupItemView {
    int id = 0;
    std::string text;
    bool enabled = true;
    bool separator = false;
    bool checked = false;
    int depth = 0;  // 0 for the items of the popup itself, 1 for a submenu's items, ...
};

struct PopupMenuView {
    ui::Point screen;
    std::vector<PopupItemView> items;  // submenus flattened, depth first
    bool IsEnabled(int id) const;      // false also when absent
    bool Has(int id) const;
    bool IsChecked(int id) const;  // false also when absent
    std::string TextOf(int id) const;
};

class ScriptedUser {
  public:
    using ModalHandler = std::function<void(ui::Dialog&)>;
    using PopupHandler = std::function<int(const PopupMenuView&)>;

    // Modal dialogs, first in first out. A handler sees the dialog after OnInitDialog and
    // must end it (press a button with Click, or EndDialog); one that does not is reported
    // as a failure and the dialog ends with kIdCancel. A modal dialog with no handler queued
    // fails the test with its title and texts.
    void OnModal(ModalHandler handler);
    // The next modal dialog is answered by firing the clock until it ends by itself
    // (self-closing notices, the splash page), at most `limit` ms.
    void LetModalEndByItself(std::int64_t limit = 10000);
    // Message boxes are answered with OK; a handler can look at them first.
    void OnMessageBox(std::function<void(const std::string& text, const std::string& caption)> h);
    // File dialogs, first in first out: a path or nullopt (cancel). An unexpected file
    // dialog fails the test and is cancelled.
    void AnswerOpenFile(std::optional<std::string> path);
    void AnswerSaveFile(std::optional<std::string> path);
    // Popup menus, first in first out: the command to choose, 0 to dismiss. Choosing a
    // greyed or absent item fails the test and dismisses the menu. An unexpected popup
    // fails the test and is dismissed.
    void AnswerPopupMenu(int id);
    void AnswerPopupMenu(PopupHandler handler);

    void SetCursorPos(ui::Point screen) { cursor_ = screen; }
    ui::Point CursorPos() const { return cursor_; }
    void SetButtonDown(ui::MouseButton button, bool down);
    void SetShift(bool down) { shift_ = down; }
    void SetCtrl(bool down) { ctrl_ = down; }
    void SetScreen(const services::ScreenMetrics& metrics) { screen_ = metrics; }
    const services::ScreenMetrics& Screen() const { return screen_; }
    // Screens of the desktop (default: one, the screen size at the origin).
    void SetMonitors(std::vector<ui::Rect> monitors) { monitors_ = std::move(monitors); }
    std::string clipboard;
    std::vector<std::string> openedUrls;
    bool waitCursor = false;
    int waitCursorShows = 0;  // times the wait cursor was turned on

    bool AllAnswersUsed() const;

  private:
    friend class HarnessBackend;
    friend class Harness;
    struct ModalAnswer {
        ModalHandler handler;
        std::int64_t selfEndLimit = -1;  // >= 0: fire the clock instead
    };
    std::vector<ModalAnswer> modal_;
    std::vector<std::optional<std::string>> openAnswers_, saveAnswers_;
    std::vector<PopupHandler> popupAnswers_;
    std::function<void(const std::string&, const std::string&)> messageBoxHandler_;
    ui::Point cursor_{};
    bool left_ = false, right_ = false, middle_ = false, shift_ = false, ctrl_ = false;
    services::ScreenMetrics screen_{{1920, 1080}, {0, 0, 1920, 1040}, 23};
    std::vector<ui::Rect> monitors_;
};

struct Shown {
    enum class Kind { Modal, Modeless, MessageBox, OpenFile, SaveFile, PopupMenu, Tooltip };
    Kind kind = Kind::Modal;
    int templateId = 0;
    std::string title;                               // caption; message box caption
    std::vector<std::pair<int, std::string>> texts;  // control id and text; message box: {0, text}
    services::FileDialogRequest fileRequest;         // file dialogs
    PopupMenuView popup;                             // popup menus
    services::MessageIcon icon = services::MessageIcon::None;  // message boxes
    std::string Text(int id) const;                            // "" when absent
};

class DialogRecord {
  public:
    const std::vector<Shown>& All() const { return shown_; }
    std::vector<Shown> OfKind(Shown::Kind kind) const;
    int Count(Shown::Kind kind) const;
    const Shown* Last(Shown::Kind kind) const;  // nullptr when none
    void Clear() { shown_.clear(); }

  private:
    friend class HarnessBackend;
    std::vector<Shown> shown_;
};

class HarnessBackend;

class Harness {
  public:
    // Creates the application on the offscreen platform on first use and installs the
    // harness as the backend of every timer and service.
    Harness();
    // Destroys the windows the test left open, reports unused scripted answers and
    // restores the toolkit backend.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    VirtualClock& Clock();
    ScriptedUser& User();
    DialogRecord& Record();

  private:
    std::unique_ptr<HarnessBackend> backend_;
};

// Live windows (created and not yet destroyed), oldest first.
std::vector<ui::Dialog*> Windows();
ui::Dialog* FindWindow(int templateId);  // the newest live window of that template

}  // namespace nivora::harness
