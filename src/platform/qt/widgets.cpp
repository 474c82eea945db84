/*
 * Turns Qt's events into calls on a dialog's DialogImpl and paints the controls that Qt does not
 * draw itself. The window, client and surface widgets and the key filter hold a bare pointer to
 * that DialogImpl and test it for null in their handlers, because widgets can outlive the dialog
 * object. Mouse events are gathered into one MouseEvent structure, while keys pass through
 * KeyFilter first and reach a control only if it lets them. The colour button and the link label
 * know nothing of the dialog: they work from their own fields and a callback. Key numbers are
 * translated by one table that is read in both directions.
 */
#include "platform/qt/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "platform/qt/dialog_impl.h"

namespace nivora::ui {

namespace {

Point ToPoint(const QPoint& p) { return Point{p.x(), p.y()}; }

// Keeps the dropped URLs that name local files and skips the rest, so an empty result means there
// is nothing here to open.
std::vector<std::string> LocalFiles(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (mime == nullptr || !mime->hasUrls()) return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) paths.push_back(FromQ(url.toLocalFile()));
    return paths;
}

}  // namespace

// ---- WindowWidget -------------------------------------------------------------------------

WindowWidget::WindowWidget(DialogImpl* impl, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), impl(impl) {}

void WindowWidget::closeEvent(QCloseEvent* e) {
    // The window decides: the default hook ends or destroys it, a window may refuse.
    e->ignore();
    // As the event is ignored, Qt leaves the window as it is; whatever happens to it is up to this
    // call.
    if (impl != nullptr) impl->CloseRequested();
}

void WindowWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || impl == nullptr) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(e);
    // Both states are passed on so that a restore can be told from other changes: restoring gives
    // (false, true), maximizing a normal window gives (false, false).
    impl->StateChanged(isMinimized(), (change->oldState() & Qt::WindowMinimized) != 0);
}

void WindowWidget::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // This also runs for moves that LayoutFrame asked for; DesktopMoved recognizes those by the
    // positions in its requested list.
    if (impl != nullptr) impl->DesktopMoved();
}

void WindowWidget::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The frame is known once the window is exposed: the toolkit window reports that, not
    // the widget.
    if (QWindow* handle = windowHandle(); handle != nullptr && !watchingHandle_) {
        // The toolkit window may not exist before the first show, which is why the filter is not
        // installed in the constructor. The flag keeps later shows from installing it again.
        watchingHandle_ = true;
        handle->installEventFilter(this);
    }
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Expose && impl != nullptr && watched == windowHandle()) {
        // After the toolkit has taken the exposure in.
        QTimer::singleShot(0, this, [this] {
            // Tested again because the dialog object may have gone since the call was queued. If
            // the widget itself goes, Qt drops the call, as the widget is the timer's context.
            if (impl != nullptr) impl->FrameSeen();
        });
    }
    return QWidget::eventFilter(watched, e);
}

void WindowWidget::dragEnterEvent(QDragEnterEvent* e) {
    if (impl != nullptr && impl->acceptFiles && !LocalFiles(e->mimeData()).empty())
        e->acceptProposedAction();
}

void WindowWidget::dragMoveEvent(QDragMoveEvent* e) {
    // The files were looked for when the drag entered, so they are not listed again for each move;
    // dropEvent checks them once more.
    if (impl != nullptr && impl->acceptFiles) e->acceptProposedAction();
}

void WindowWidget::dropEvent(QDropEvent* e) {
    if (impl == nullptr || !impl->acceptFiles) return;
    std::vector<std::string> paths = LocalFiles(e->mimeData());
    if (paths.empty()) return;
    e->acceptProposedAction();
    impl->Drop(paths);
}

// ---- ClientWidget -------------------------------------------------------------------------

ClientWidget::ClientWidget(DialogImpl* impl, QWidget* parent) : QWidget(parent), impl(impl) {
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    // A click on the background thus leaves the focus with the control that has it.
    setFocusPolicy(Qt::NoFocus);
}

void ClientWidget::Mouse(QMouseEvent* e, int action) {
    if (impl == nullptr) return;
    ui::MouseEvent m;
    m.action = static_cast<MouseAction>(action);
    switch (e->button()) {
        case Qt::LeftButton: m.button = MouseButton::Left; break;
        case Qt::RightButton: m.button = MouseButton::Right; break;
        case Qt::MiddleButton: m.button = MouseButton::Middle; break;
        default: m.button = MouseButton::None; break;
    }
    // A move has no button of its own and passes with None. For the other actions None means a
    // button the program does not know, such as a side button.
    if (m.action != MouseAction::Move && m.button == MouseButton::None) return;
    m.client = ToPoint(e->position().toPoint());
    m.shift = (e->modifiers() & Qt::ShiftModifier) != 0;
    m.ctrl = (e->modifiers() & Qt::ControlModifier) != 0;
    // These are the buttons held after the event: a left press has leftDown set, a left release
    // has it clear, though both carry Left as their button.
    m.leftDown = (e->buttons() & Qt::LeftButton) != 0;
    m.rightDown = (e->buttons() & Qt::RightButton) != 0;
    m.middleDown = (e->buttons() & Qt::MiddleButton) != 0;
    e->accept();
    impl->MouseEvent(m);
}

void ClientWidget::mousePressEvent(QMouseEvent* e) {
    Mouse(e, static_cast<int>(MouseAction::Down));
}
void ClientWidget::mouseReleaseEvent(QMouseEvent* e) {
    Mouse(e, static_cast<int>(MouseAction::Up));
}
// Qt sends this in place of the second press, so a double click arrives as Down, Up, DoubleClick,
// Up.
void ClientWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    Mouse(e, static_cast<int>(MouseAction::DoubleClick));
}
void ClientWidget::mouseMoveEvent(QMouseEvent* e) { Mouse(e, static_cast<int>(MouseAction::Move)); }

void ClientWidget::wheelEvent(QWheelEvent* e) {
    e->accept();
    if (impl == nullptr) return;
    // Vertical movement wins; horizontal movement counts only when there is none. An angle of
    // (120, 0) gives 120, and (0, 0) is not reported.
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    if (delta != 0) impl->Wheel(delta, ToPoint(e->globalPosition().toPoint()));
}

void ClientWidget::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
    if (impl != nullptr) impl->ContextMenu(ToPoint(e->globalPos()));
}

// ---- SurfaceWidget ------------------------------------------------------------------------

SurfaceWidget::SurfaceWidget(DialogImpl* impl, int id, QWidget* parent)
    : QWidget(parent), impl(impl), id(id) {
    // Qt does not clear the background first, so the image drawn in paintEvent has to cover the
    // whole exposed part.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SurfaceWidget::paintEvent(QPaintEvent* e) {
    // Only the part that is both exposed and visible in the window: a surface may be far
    // larger than any screen.
    QRect exposed = e->rect() & rect();
    exposed &= visibleRegion().boundingRect();
    if (exposed.isEmpty() || impl == nullptr) return;
    // The raster is as large as the exposed part and is given its position: a part of 300 x 150 at
    // (100, 200) gets a 300 x 150 raster with the point (100, 200), and is drawn back at that
    // point.
    std::optional<Raster> raster =
        Raster::Create(exposed.width(), exposed.height(), Point{exposed.x(), exposed.y()});
    if (!raster) return;
    impl->Paint(id, *raster);  // may end the dialog object; only locals are used below
    // QImage uses the raster's memory without copying it, so the raster must live until the image
    // is drawn. The stride is counted in 32-bit pixels, hence the factor: 300 pixels are 1200
    // bytes.
    const QImage image(reinterpret_cast<const uchar*>(raster->Data()), raster->Width(),
                       raster->Height(), static_cast<qsizetype>(raster->Stride() * 4),
                       QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(exposed.topLeft(), image);
}

// ---- ColorButtonWidget --------------------------------------------------------------------

ColorButtonWidget::ColorButtonWidget(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void ColorButtonWidget::SetLooks(Rgb f, Rgb t, bool r) {
    // Windows set their looks on every tick; only a change is worth a repaint.
    if (face == f && textColour == t && raised == r) return;
    face = f;
    textColour = t;
    raised = r;
    update();
}

void ColorButtonWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, QColor(face.r, face.g, face.b));
    // Two lines on each side need at least 4 pixels in both directions.
    if (raised && r.width() >= 4 && r.height() >= 4) {
        // A raised edge: light outer and white inner line top-left, dark outer and grey inner
        // line bottom-right.
        const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
        auto line = [&](QColor c, int ax, int ay, int bx, int by) {
            p.setPen(c);
            p.drawLine(ax, ay, bx, by);
        };
        // Both ends of a line are drawn, so the light lines stop one pixel short and leave the
        // shared corners to the dark ones. On a 20 x 10 button the top line covers x 0 to 18 and
        // the right line takes x 19.
        line(QColor(227, 227, 227), x0, y0, x1 - 1, y0);
        line(QColor(227, 227, 227), x0, y0, x0, y1 - 1);
        line(QColor(105, 105, 105), x0, y1, x1, y1);
        line(QColor(105, 105, 105), x1, y0, x1, y1);
        line(QColor(255, 255, 255), x0 + 1, y0 + 1, x1 - 2, y0 + 1);
        line(QColor(255, 255, 255), x0 + 1, y0 + 1, x0 + 1, y1 - 2);
        line(QColor(160, 160, 160), x0 + 1, y1 - 1, x1 - 1, y1 - 1);
        line(QColor(160, 160, 160), x1 - 1, y0 + 1, x1 - 1, y1 - 1);
    }
    p.setPen(QColor(textColour.r, textColour.g, textColour.b));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}

// ---- NotifyLabel --------------------------------------------------------------------------

void NotifyLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) pressed_ = true;
    e->accept();
}

void NotifyLabel::mouseReleaseEvent(QMouseEvent* e) {
    // A click is a left press on this label followed by a left release inside it. Releasing
    // another button in between clears the flag, and the click is lost.
    const bool click =
        pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    // Called last, so no member is touched after the callback has run.
    if (click && onClick) onClick();
}

// ---- KeyFilter ----------------------------------------------------------------------------

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the event go on to its target, so until the dialog is built the
    // controls get their events unfiltered.
    if (impl == nullptr || !impl->built()) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        QWidget* window = impl->window_;
        QWidget* focus = window->focusWidget();
        // A key that a control ignores travels on to its parents; filter it once, at its target.
        if (watched != (focus != nullptr ? focus : window)) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = ProgramKey(key->key());
        if (code == 0) return false;
        // KeyPressed may set this to keep the key from the control; left alone, the control gets
        // it too.
        bool swallow = false;
        impl->KeyPressed(code, (key->modifiers() & Qt::ShiftModifier) != 0,
                         (key->modifiers() & Qt::ControlModifier) != 0, &swallow);
        // Enter and Escape never reach the controls: they must not close, confirm or insert.
        return swallow || code == 13 || code == 27;
    }
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        auto* w = qobject_cast<QWidget*>(watched);
        ControlRecord* control = w != nullptr ? impl->FindByWidget(w) : nullptr;
        if (control == nullptr) return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup, such as a menu, borrows the focus only for a while; the control still counts as
        // focused.
        if (reason == Qt::PopupFocusReason) return false;
        const bool gained = type == QEvent::FocusIn;
        if (control->focused != gained) {
            // Set before the call, so that a focus change caused by the call itself is compared
            // with the new state.
            control->focused = gained;
            impl->FocusChanged(*control, gained);
        }
    }
    return false;
}

// ---- keys ---------------------------------------------------------------------------------

namespace {
// Order matters where a program number occurs twice: ToolkitKey takes the first match, so 13 gives
// Return rather than the keypad's Enter, and 187 gives Plus rather than Equal.
struct KeyPair {
    int qt;
    int program;
};
// "+" comes with Shift on many layouts and has a key of its own on others (and on the
// keypad); "=" counts as "+" since it shares the key where "+" needs Shift.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},  {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},  {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},   {Qt::Key_Plus, 187},  {Qt::Key_Equal, 187},
    {Qt::Key_Minus, 189},
};
}  // namespace

int ProgramKey(int qtKey) {
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    // Function keys are consecutive on both sides: F5 is 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey) return k.program;
    return 0;
}

// Letters must be capitals: 'a' (97) matches nothing and gives 0, while 'p' is 112 and is taken
// for F1.
int ToolkitKey(int programKey) {
    if ((programKey >= '0' && programKey <= '9') || (programKey >= 'A' && programKey <= 'Z'))
        return programKey;
    if (programKey >= 112 && programKey < 112 + 24) return Qt::Key_F1 + (programKey - 112);
    for (const KeyPair& k : kKeys)
        if (k.program == programKey) return k.qt;
    return 0;
}

}  // namespace nivora::ui
