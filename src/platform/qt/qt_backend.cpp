/*
 * Carries out the window layer's requests with Qt: timers, modal loops, popup menus, message and
 * file dialogs, clipboard, input state, screens, URLs and tooltips. What belongs to one window,
 * its timers and its running loop, is kept in that window's DialogImpl, reached through
 * DialogAccess, and QtBackend adds no fields of its own. Timeouts travel the other way, through
 * DialogAccess::FireTimer. Modal loops, menus and dialogs block their caller while events go on
 * being handled, so windows can change or vanish before such a call returns.
 */
#include "platform/qt/qt_backend.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include "platform/qt/dialog_impl.h"
#include "platform/qt/menus.h"
#include "platform/qt/widgets.h"

namespace nivora::ui {

namespace {

// Builds the space-separated list that FileDialog puts in the parentheses of a name filter.
QString QtPatterns(const std::vector<std::string>& patterns) {
    QStringList out;
    for (const std::string& p : patterns) {
        // "*.*" means every file to the program's users, not only names with a dot.
        if (p == "*.*" || p == "*") {
            out << "*";
            continue;
        }
        const QString q = ToQ(p);
        out << q;
        // Only the upper-case twin is added: "*.txt" gives "*.txt *.TXT", and "*.TXT" stays
        // single.
        if (q.toUpper() != q) out << q.toUpper();  // names are case-sensitive here
    }
    return out.join(' ');
}

class QtBackend final : public Backend {
  public:
    void StartTimer(Dialog& window, int id, int ms) override {
        DialogImpl& d = DialogAccess::Impl(window);
        // A reference into the map: an unknown id gets a null slot here, and the assignment below
        // fills it.
        QTimer*& timer = d.timers[id];
        if (timer == nullptr) {
            // The toolkit window owns the timer while the map keeps a bare pointer, so timers must
            // be stopped before that window is deleted, or Release would touch freed memory.
            timer = new QTimer(d.window_);
            Dialog* w = &window;
            QObject::connect(timer, &QTimer::timeout, [w, id] { DialogAccess::FireTimer(*w, id); });
        }
        // Starting an id that is already running restarts it with the new interval; there is never
        // a second timer for one id.
        timer->start(ms);
    }

    void StopTimer(Dialog& window, int id) override {
        DialogImpl& d = DialogAccess::Impl(window);
        auto it = d.timers.find(id);
        if (it == d.timers.end()) return;
        Release(it->second);
        d.timers.erase(it);
    }

    void StopAllTimers(Dialog& window) override {
        DialogImpl& d = DialogAccess::Impl(window);
        for (auto& [id, timer] : d.timers) Release(timer);
        d.timers.clear();
    }

    void RunModalLoop(Dialog& dialog) override {
        DialogImpl& d = DialogAccess::Impl(dialog);
        // An end requested before the loop exists finds d.loop null and quits nothing, so a dialog
        // already marked as ended must not enter a loop that nobody would leave.
        if (d.ended) return;
        QEventLoop loop;
        d.loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        // The loop lives on this stack frame, so the pointer is cleared before it dangles. The
        // DialogImpl has to outlive exec() for this write.
        d.loop = nullptr;
    }

    void EndModalLoop(Dialog& dialog) override {
        DialogImpl& d = DialogAccess::Impl(dialog);
        // quit() only asks: RunModalLoop goes on once the handlers now running have returned to
        // the loop.
        if (d.loop != nullptr) d.loop->quit();
    }

    int TrackPopupMenu(Dialog& owner, const std::vector<MenuItem>& items, Point screen,
                       const std::vector<int>& greyed) override {
        // No parent: the owner may be destroyed while the menu's loop runs.
        (void)owner;
        QMenu menu;
        FillMenu(&menu, items, greyed, nullptr);
        QAction* chosen = menu.exec(QPoint(screen.x, screen.y));
        // 0 means dismissed without a choice, so a command with id 0 could not be told apart from
        // that. The id is read while the menu, which owns the action, is still alive.
        return chosen != nullptr && chosen->isEnabled() ? chosen->data().toInt() : 0;
    }

    void MessageBox(std::string_view text, std::string_view caption,
                    services::MessageIcon icon) override {
        QMessageBox box(
            icon == services::MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
            ToQ(caption), ToQ(text), QMessageBox::Ok);
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);  // the program's windows are topmost
        box.exec();
    }

    std::optional<std::string> FileDialog(const services::FileDialogRequest& request, bool save,
                                          Dialog* owner) override {
        // No parent: the owner may be destroyed while the dialog's loop runs.
        (void)owner;
        QFileDialog dialog(nullptr, ToQ(request.title));
        QStringList filters;
        // A filter named "Text" with the pattern "*.txt" becomes "Text (*.txt *.TXT)".
        for (const services::FileFilter& f : services::ParseFileFilter(request.filter))
            filters << ToQ(f.name) + " (" + QtPatterns(f.patterns) + ")";
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!request.defaultExtension.empty())
            dialog.setDefaultSuffix(ToQ(request.defaultExtension));
        // A full path whose folder is missing makes the dialog show a mangled relative name
        // that then resolves elsewhere; open in the nearest folder that exists instead.
        const services::DialogPlace place = services::InitialDialogPlace(request.initialPath);
        if (!place.folder.empty()) dialog.setDirectory(ToQ(place.folder));
        if (!place.name.empty()) dialog.selectFile(ToQ(place.name));
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Cancelling and accepting without a file both come back as nullopt.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return FromQ(dialog.selectedFiles().first());
    }

    void SetClipboardText(std::string_view text) override {
        QGuiApplication::clipboard()->setText(ToQ(text));
    }
    std::string ClipboardText() override { return FromQ(QGuiApplication::clipboard()->text()); }

    Point CursorPos() override {
        const QPoint p = QCursor::pos();
        return Point{p.x(), p.y()};
    }

    bool IsMouseButtonDown(MouseButton button) override {
        const Qt::MouseButtons b = QGuiApplication::mouseButtons();
        switch (button) {
            case MouseButton::Left: return (b & Qt::LeftButton) != 0;
            case MouseButton::Right: return (b & Qt::RightButton) != 0;
            case MouseButton::Middle: return (b & Qt::MiddleButton) != 0;
            case MouseButton::None: return false;
        }
        return false;
    }

    bool IsShiftDown() override {
        // Asks the window system for the keys held now, not those of the last event handled.
        return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
    }
    bool IsCtrlDown() override {
        return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
    }

    services::ScreenMetrics ScreenMetrics() override {
        services::ScreenMetrics m;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) return m;
        const QRect g = screen->geometry();
        const QRect a = screen->availableGeometry();
        m.screen = Size{g.width(), g.height()};
        // Right and bottom are exclusive, hence x + width: a 1920 pixel wide area at 0 ends at
        // 1920, where QRect::right() would say 1919.
        m.workArea = Rect{a.x(), a.y(), a.x() + a.width(), a.y() + a.height()};
        m.captionHeight = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        return m;
    }

    Rect DesktopArea() override {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) return Backend::DesktopArea();
        // The bounding box of all screens. With screens of unequal size it includes spots that no
        // screen shows, which IsOnAnyScreen tells apart.
        const QRect g = screen->virtualGeometry();
        return Rect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
    }

    // X window managers push a frame placed off the screen back onto it, so the window
    // layer never asks for such a place (window_frame.cpp): a frame is always on the desktop.
    bool FramesStayOnDesktop() override { return true; }

    bool IsOnAnyScreen(Point screen) override {
        return QGuiApplication::screenAt(QPoint(screen.x, screen.y)) != nullptr;
    }

    void SetWaitCursor(bool on) override {
        // Qt stacks override cursors, so each call with true needs its own call with false.
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }

    bool OpenUrl(std::string_view url) override {
        const QString u = ToQ(url);
        // An existing file is tried first, so a path with spaces or '#' is not parsed as a URL.
        const QUrl target =
            QFileInfo::exists(u) ? QUrl::fromLocalFile(u) : QUrl(u, QUrl::StrictMode);
        return target.isValid() && QDesktopServices::openUrl(target);
    }

    void ShowTooltip(Dialog& window, std::string_view text, Point screen, int ms) override {
        // A window not yet created has no widget to tie the tooltip to.
        QWidget* w = window.IsCreated() ? DialogAccess::Window(window) : nullptr;
        QToolTip::showText(QPoint(screen.x, screen.y), ToQ(text), w, QRect(), ms);
    }

  private:
    // A timer may be stopped from its own timeout; it is deleted once that has returned.
    static void Release(QTimer* timer) {
        timer->stop();
        // Drops the lambda holding the bare Dialog pointer, so no timeout reaches the dialog
        // between here and the deferred deletion.
        QObject::disconnect(timer, nullptr, nullptr, nullptr);
        timer->deleteLater();
    }
};

}  // namespace

Backend& ToolkitBackend() {
    // Created on the first call and shared by all later ones.
    static QtBackend backend;
    return backend;
}

}  // namespace nivora::ui
