#pragma once
// Private: the toolkit side of ui::Dialog. Used by the platform layer and the test harness.
#include <QElapsedTimer>
#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

class QAction;
class QEventLoop;
class QMenuBar;
class QTimer;

namespace nivora::ui {

class WindowWidget;
class ClientWidget;
class KeyFilter;

struct ControlRecord {
    int id = 0;
    ControlKind kind = ControlKind::Label;
    std::uint32_t style = 0;
    QWidget* widget = nullptr;
    int radioGroup = -1;  // index into DialogImpl::radioGroups_
    bool focused = false;
    bool bold = false;  // SetItemFont
    bool underline = false;
};

class DialogImpl {
  public:
    DialogImpl(Dialog& owner, const DialogTemplate& tmpl);
    ~DialogImpl();

    // Runs a hook with the guard that defers the object's deletion until the outermost hook
    // of this window has returned.
    void Dispatch(const std::function<void()>& hook);
    void Build(Dialog* modalOwner);
    bool built() const { return window_ != nullptr; }

    ControlRecord* Find(int id);
    const ControlRecord* Find(int id) const;
    ControlRecord* FindByWidget(const QWidget* w);
    int FocusId() const;

    // Hooks, called from the widgets.
    void KeyPressed(int key, bool shift, bool ctrl, bool* swallow);
    void ControlClicked(int id);
    void ComboActivated(int id);
    void FocusChanged(ControlRecord& control, bool gained);
    void Paint(int id, Raster& raster);
    void CloseRequested();
    void StateChanged(bool minimized, bool wasMinimized);
    // The toolkit window moved: the program's own request coming back, or the desktop's move.
    void DesktopMoved();
    // The window was exposed: its frame, if it has one, is known from now on.
    void FrameSeen();
    void MenuOpening();
    void MenuCommand(int id);
    void MouseEvent(const ui::MouseEvent& e);
    void Wheel(int delta, Point screen);
    void ContextMenu(Point screen);
    void Drop(const std::vector<std::string>& paths);

    void SetClientSize(int w, int h);
    // Sizes and places the toolkit window for the virtual rectangle (window_frame.cpp).
    void LayoutFrame();
    // The frame's rectangle and the client's origin, virtual, in screen pixels.
    QRect FrameRect() const;
    QPoint ClientOrigin() const;
    // Puts the frame's top-left there and reports the move (OnMove) when it is a new place.
    void MoveFrameTo(QPoint topLeft);
    void ReportMove();
    int MenuHeight() const;
    // Texts and fonts (text_fit.cpp). A dialog has one font, the desktop's, as narrow as
    // its widest text needs: FitLabel gives a control whose text or place changed that font
    // (bold and underline as set), narrowing the whole dialog when the text would not fit.
    // A label one line high keeps its text on that line.
    void FitLabel(ControlRecord& control);
    void FitDialogFont();
    void SeparateOverlaps();
    QFont FontFor(const ControlRecord& control, int stretch) const;
    bool Fits(const ControlRecord& control, const QFont& font) const;
    static QString TextOf(const ControlRecord& control);  // "" for a control without one
    QAction* MenuAction(int id) const;

    Dialog& owner;
    DialogTemplate tmpl;
    bool modal = false;
    bool ended = false;
    bool destroyed = false;
    bool everShown = false;
    bool acceptFiles = false;
    int result = 0;
    int depth = 0;
    QEventLoop* loop = nullptr;
    std::map<int, QTimer*> timers;  // the toolkit backend's timers
    WindowWidget* window_ = nullptr;
    ClientWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    KeyFilter* keyFilter_ = nullptr;
    std::map<int, QAction*> menuActions_;
    std::vector<ControlRecord> controls_;
    std::vector<std::vector<int>> radioGroups_;
    int clientW = 0, clientH = 0;
    // The virtual window: the top-left of its toplevel (frame excluded), whole-sized; the
    // toolkit window shows the part of it on the desktop, with the toplevel's children
    // shifted by `shownOffset`.
    QPoint virtualPos;
    bool placed = false;  // the program or the desktop has given it a position
    QPoint shownOffset;
    std::optional<QPoint> wantedFrame;  // the frame top-left the program asked for
    QMargins frame;                     // the frame's extents, as far as known
    bool frameKnown = false;
    bool exposed = false;          // shown on the screen at least once
    QElapsedTimer firstShown;      // since the first Show
    std::deque<QPoint> requested;  // toolkit positions asked for, whose reports are echoes
    QPoint lastMovedTo;            // the frame position the window last reported a move for
    bool relayoutQueued = false;
    int stretch = 100;  // the dialog font's width, percent
};

// Private access for the backends and the harness.
struct DialogAccess {
    static DialogImpl& Impl(Dialog& d) { return *d.impl_; }
    static const DialogImpl& Impl(const Dialog& d) { return *d.impl_; }
    static void FireTimer(Dialog& d, int id);
    static QWidget* Window(Dialog& d);
    static QWidget* Client(Dialog& d);
    static QWidget* Control(Dialog& d, int id);
    static std::vector<Dialog*> LiveWindows();
    // Control texts in template order (ids > 0).
    static std::vector<std::pair<int, std::string>> Texts(const Dialog& d);

    static void CallInit(Dialog& d) { d.OnInitDialog(); }
    static void CallCommand(Dialog& d, int id) { d.OnCommand(id); }
    static void CallSelChange(Dialog& d, int id) { d.OnSelChange(id); }
    static void CallFocus(Dialog& d, int id, bool g) { d.OnFocus(id, g); }
    static void CallTimer(Dialog& d, int id) { d.OnTimer(id); }
    static bool CallKey(Dialog& d, const KeyEvent& k) { return d.OnKeyFilter(k); }
    static void CallMouse(Dialog& d, const ui::MouseEvent& e) { d.OnMouse(e); }
    static void CallWheel(Dialog& d, int delta, Point p) { d.OnWheel(delta, p); }
    static void CallContext(Dialog& d, Point p) { d.OnContextMenu(p); }
    static void CallDrop(Dialog& d, const std::vector<std::string>& p) { d.OnDropFiles(p); }
    static void CallMinimize(Dialog& d) { d.OnMinimize(); }
    static void CallRestore(Dialog& d) { d.OnRestore(); }
    static void CallMove(Dialog& d) { d.OnMove(); }
    static void CallMenuOpening(Dialog& d) { d.OnMenuOpening(); }
    static void CallClose(Dialog& d) { d.OnClose(); }
    static void CallPaint(Dialog& d, int id, Raster& r, const Rect& e) {
        d.OnPaintSurface(id, r, e);
    }
    static void CallDestroy(Dialog& d) { d.OnDestroy(); }
};

// The test harness's platform: no window manager, windows exposed only from its event loop.
bool IsOffscreenPlatform();

QString ToQ(std::string_view s);
std::string FromQ(const QString& s);

}  // namespace nivora::ui
