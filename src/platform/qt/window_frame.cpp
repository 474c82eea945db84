// Where a window is: its frame and client as the program sees them, and the toolkit window
// that shows the part of them on the desktop.
//
// The program's rectangles are frame rectangles both ways (GetWindowRect, SetWindowPos), so a
// saved position restores to the same place. The frame's extents are only known once the
// desktop has framed a window; until then the extents of the last framed window of the same
// kind stand in, and a window placed before its frame was known is placed again when it is.
#include <QGuiApplication>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "platform/qt/dialog_impl.h"
#include "platform/qt/frame_extents.h"
#include "platform/qt/widgets.h"
#include "platform/ui/backend.h"
#include "platform/ui/shown_part.h"

namespace nivora::ui {

namespace {

constexpr std::size_t kEchoesKept = 16;

std::optional<QMargins>& SeenFrame(bool titled) {
    static std::optional<QMargins> seen[2];
    return seen[titled ? 1 : 0];
}

}  // namespace

bool IsOffscreenPlatform() {
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    return offscreen;
}

int DialogImpl::MenuHeight() const {
    if (menuBar_ == nullptr) return 0;
    const int h = menuBar_->heightForWidth(clientW);
    return h > 0 ? h : menuBar_->sizeHint().height();
}

QRect DialogImpl::FrameRect() const {
    const QPoint topLeft = virtualPos - QPoint(frame.left(), frame.top());
    return QRect(topLeft, QSize(clientW + frame.left() + frame.right(),
                                clientH + MenuHeight() + frame.top() + frame.bottom()));
}

QPoint DialogImpl::ClientOrigin() const { return virtualPos + QPoint(0, MenuHeight()); }

void DialogImpl::LayoutFrame() {
    if (window_ == nullptr) return;
    const int menuH = MenuHeight();
    if (!placed) virtualPos = window_->geometry().topLeft() + shownOffset;
    const Rect whole = RectAt({virtualPos.x(), virtualPos.y()}, {clientW, clientH + menuH});
    // The toolkit window's frame stays on the desktop too: a window manager would otherwise
    // push the window back onto it, away from where the program put it.
    Rect desktop = CurrentBackend().DesktopArea();
    desktop.left += frame.left();
    desktop.top += frame.top();
    desktop.right -= frame.right();
    desktop.bottom -= frame.bottom();
    const ShownPart part = SplitShownPart(whole, desktop);
    shownOffset = QPoint(part.offset.x, part.offset.y);
    if (menuBar_ != nullptr)
        menuBar_->setGeometry(shownOffset.x(), shownOffset.y(), clientW, menuH);
    client_->setGeometry(shownOffset.x(), shownOffset.y() + menuH, clientW, clientH);
    const QRect real(part.real.left, part.real.top, static_cast<int>(part.real.Width()),
                     static_cast<int>(part.real.Height()));
    window_->setFixedSize(real.size());
    if (placed && window_->geometry().topLeft() != real.topLeft()) {
        requested.push_back(real.topLeft());
        if (requested.size() > kEchoesKept) requested.pop_front();
        window_->setGeometry(real);
    }
}

void DialogImpl::MoveFrameTo(QPoint topLeft) {
    wantedFrame = topLeft;
    virtualPos = topLeft + QPoint(frame.left(), frame.top());
    placed = true;
    LayoutFrame();
    ReportMove();
}

void DialogImpl::ReportMove() {
    const QPoint at = FrameRect().topLeft();
    if (at == lastMovedTo) return;
    lastMovedTo = at;
    Dialog& d = owner;
    Dispatch([&d] { DialogAccess::CallMove(d); });
}

void DialogImpl::DesktopMoved() {
    if (window_ == nullptr) return;
    FrameSeen();
    const QPoint at = window_->geometry().topLeft();
    if (!exposed) {
        // Nobody moves a window before it is on the screen: what the toolkit reports until
        // then are the window manager's steps while it frames the window (or its answer to
        // the question for the frame). The program's place stands.
        if (placed) LayoutFrame();
        return;
    }
    if (std::find(requested.begin(), requested.end(), at) == requested.end()) {
        // The desktop's own move (the user dragged the title bar, or it kept the window
        // on a screen): the window is where the desktop put it.
        virtualPos = at + shownOffset;
        placed = true;
        wantedFrame.reset();
        requested.clear();
        // The part on the desktop changes with the place; not in the middle of the move.
        if (!relayoutQueued) {
            relayoutQueued = true;
            QTimer::singleShot(0, window_, [w = window_] {
                if (w->impl == nullptr) return;
                w->impl->relayoutQueued = false;
                w->impl->LayoutFrame();
            });
        }
    }
    ReportMove();
}

void DialogImpl::FrameSeen() {
    if (window_ == nullptr) return;
    const bool titled = (tmpl.flags & kNoCaption) == 0;
    QWindow* handle = window_->windowHandle();
    QMargins m;
    // The offscreen platform exposes windows only from its event loop, but knows their
    // (pretended) frame as soon as they exist.
    if (handle != nullptr &&
        (handle->isExposed() || (IsOffscreenPlatform() && window_->isVisible()))) {
        m = handle->frameMargins();
        frameKnown = true;
        exposed = true;
        SeenFrame(titled) = m;
    } else if (frameKnown) {
        return;
    } else if (const std::optional<QMargins> asked =
                   titled ? RequestFrameExtents(*window_) : std::nullopt) {
        // Asked for before the window is shown: the window manager knows what it will draw.
        m = *asked;
        frameKnown = true;
        SeenFrame(titled) = m;
    } else if (SeenFrame(titled)) {
        m = *SeenFrame(titled);
    } else {
        return;
    }
    if (m == frame) return;
    frame = m;
    if (wantedFrame) {
        virtualPos = *wantedFrame + QPoint(m.left(), m.top());
        LayoutFrame();
    }
    lastMovedTo = FrameRect().topLeft();
}

}  // namespace nivora::ui
