/*
 * Turns scripted gestures into Qt events and hands them to the widgets with sendEvent, so the
 * handlers have finished when a call returns. Calls that name a control look it up first and do
 * nothing when it is disabled or hidden; calls that take a point find the widget under it and
 * translate the point. Button state lives in the current HarnessBackend and is changed before the
 * event is sent, so the event and the program's own queries agree. Calls that send events open a
 * DriveScope, and deferred widget deletions wait until the outermost one ends.
 */
#include "harness/drive.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <QWheelEvent>

#include "harness/harness_backend.h"
#include "platform/qt/dialog_impl.h"
#include "platform/qt/widgets.h"

namespace nivora::harness {

namespace {

using ui::DialogAccess;

Qt::KeyboardModifiers Mods(bool shift, bool ctrl) {
    Qt::KeyboardModifiers m;
    if (shift) m |= Qt::ShiftModifier;
    if (ctrl) m |= Qt::ControlModifier;
    return m;
}

Qt::MouseButton ToQt(ui::MouseButton b) {
    switch (b) {
        case ui::MouseButton::Left: return Qt::LeftButton;
        case ui::MouseButton::Right: return Qt::RightButton;
        case ui::MouseButton::Middle: return Qt::MiddleButton;
        case ui::MouseButton::None: return Qt::NoButton;
    }
    return Qt::NoButton;
}

// Callers change the backend's button state before the event is built, so a press includes its own
// button and a release no longer does: with Left down, pressing Right gives Left and Right, and
// releasing Left then gives Right. Without a harness the set is empty.
Qt::MouseButtons Held() {
    Qt::MouseButtons held;
    if (HarnessBackend* h = Current()) {
        if (h->IsMouseButtonDown(ui::MouseButton::Left)) held |= Qt::LeftButton;
        if (h->IsMouseButtonDown(ui::MouseButton::Right)) held |= Qt::RightButton;
        if (h->IsMouseButtonDown(ui::MouseButton::Middle)) held |= Qt::MiddleButton;
    }
    return held;
}

// Qt gives a widget the focus only while its window is active, so callers that set the focus come
// here first. The test for the active window avoids a needless activation.
void Activate(ui::Dialog& window) {
    QWidget* w = DialogAccess::Window(window);
    if (w != nullptr && QApplication::activeWindow() != w) QApplication::setActiveWindow(w);
}

// The created and destroyed tests come before the control lookup. isEnabled and isVisible also
// take the parents into account, so a control in a window not yet shown counts as unusable.
QWidget* Usable(ui::Dialog& window, int id) {
    if (!window.IsCreated() || window.IsDestroyed()) return nullptr;
    QWidget* w = DialogAccess::Control(window, id);
    if (w == nullptr || !w->isEnabled() || !w->isVisible()) return nullptr;
    return w;
}

// The widget under a client point (passive controls let the mouse through) and the point in it.
std::pair<QWidget*, QPoint> Target(ui::Dialog& window, ui::Point client) {
    QWidget* c = DialogAccess::Client(window);
    const QPoint p(client.x, client.y);
    QWidget* t = c->childAt(p);
    // Where no child lies, or outside the client, the client widget takes the event and the point
    // stays as it is.
    if (t == nullptr) t = c;
    return {t, t->mapFrom(c, p)};
}

// The receiver is looked up for each event, so the widget that got the press does not keep the
// mouse: a drag that leaves it goes to whatever lies under the new point.
void SendMouse(ui::Dialog& window, QEvent::Type type, ui::MouseButton button, ui::Point client,
               bool shift, bool ctrl) {
    if (!window.IsCreated() || window.IsDestroyed()) return;
    auto [target, local] = Target(window, client);
    const QPoint global = target->mapToGlobal(local);
    QMouseEvent e(type, QPointF(local), QPointF(global), ToQt(button), Held(), Mods(shift, ctrl));
    QApplication::sendEvent(target, &e);
}

// Shift changes letters only: 'A' gives "a", or "A" with Shift, while '1' stays "1". Keys outside
// digits, letters and space carry no text.
QString KeyText(int key, bool shift) {
    if (key >= '0' && key <= '9') return QString(QChar(key));
    if (key >= 'A' && key <= 'Z') return QString(QChar(shift ? key : key - 'A' + 'a'));
    if (key == ui::key::kSpace) return " ";
    return {};
}

// Copied row by row because QImage pads each line to a multiple of four bytes and the result is
// packed: a row 3 pixels wide holds 9 bytes but starts 12 bytes after the one before.
ui::Image ToImage(const QPixmap& pixmap) {
    const QImage q = pixmap.toImage().convertToFormat(QImage::Format_RGB888);
    ui::Image image;
    image.width = q.width();
    image.height = q.height();
    image.rgb.resize(static_cast<std::size_t>(q.width()) * q.height() * 3);
    for (int y = 0; y < q.height(); ++y)
        std::copy_n(q.constScanLine(y), q.width() * 3,
                    image.rgb.begin() + static_cast<std::ptrdiff_t>(y) * q.width() * 3);
    return image;
}

}  // namespace

bool Click(ui::Dialog& window, int id) {
    DriveScope scope;
    QWidget* w = Usable(window, id);
    if (w == nullptr) return false;
    Activate(window);
    // click() does not move the focus, so it is moved here, and the old control's focus-out
    // handling runs before the click. A control whose policy excludes clicks leaves the focus
    // alone.
    if (w->focusPolicy() & Qt::ClickFocus) w->setFocus(Qt::MouseFocusReason);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->click();
        return true;
    }
    if (auto* label = dynamic_cast<ui::NotifyLabel*>(w)) {
        const QPoint c = label->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(c), QPointF(label->mapToGlobal(c)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        // Qt's list of held buttons describes the state after the event: Left for the press, none
        // for the release. The backend's button state is not touched.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c), QPointF(label->mapToGlobal(c)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &release);
        return true;
    }
    return false;
}

void Focus(ui::Dialog& window, int id) {
    DriveScope scope;
    QWidget* w = Usable(window, id);
    if (w == nullptr) return;
    Activate(window);
    w->setFocus(Qt::MouseFocusReason);
}

void PressKey(ui::Dialog& window, int key, bool shift, bool ctrl) {
    DriveScope scope;
    if (!window.IsCreated() || window.IsDestroyed()) return;
    Activate(window);
    QWidget* top = DialogAccess::Window(window);
    QWidget* target = top->focusWidget() != nullptr ? top->focusWidget() : top;
    const int qtKey = ui::ToolkitKey(key);
    // The press may delete its target at once, and then no release is sent. Deletions posted with
    // deleteLater wait for the end of the scope.
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, qtKey, Mods(shift, ctrl), KeyText(key, shift));
    QApplication::sendEvent(target, &press);
    if (guard.isNull()) return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, Mods(shift, ctrl), KeyText(key, shift));
    QApplication::sendEvent(target, &release);
}

bool TypeText(ui::Dialog& window, int id, std::string_view text) {
    DriveScope scope;
    QWidget* w = Usable(window, id);
    if (w == nullptr) return false;
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    // Only an editable combo box has a line edit; for a fixed list the pointer is null and the
    // call returns false.
    if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
    if (edit == nullptr || edit->isReadOnly()) return false;
    Activate(window);
    w->setFocus(Qt::MouseFocusReason);
    // With the old text selected, the first character replaces it. An empty text sends no key, so
    // the old text remains.
    edit->selectAll();
    for (QChar ch : ui::ToQ(text)) {
        // A handler run by one character may destroy the window; the rest is then dropped.
        if (window.IsDestroyed()) break;
        const QString s(ch);
        // The edit inserts the event's text, while the key code serves key handling: 'b' is sent
        // with the code of 'B' and the text "b". Other characters ask for key 0, and a zero result
        // goes out as Key_unknown.
        const int key = ch.isDigit() || ch.isLetter() ? ch.toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress,
                        ui::ToolkitKey(key) != 0 ? ui::ToolkitKey(key) : Qt::Key_unknown,
                        Qt::NoModifier, s);
        QApplication::sendEvent(edit, &press);
    }
    return true;
}

bool SelectComboItem(ui::Dialog& window, int id, int index) {
    DriveScope scope;
    auto* combo = qobject_cast<QComboBox*>(Usable(window, id));
    if (combo == nullptr || index < 0 || index >= combo->count()) return false;
    Activate(window);
    combo->setFocus(Qt::MouseFocusReason);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user.
    // Emitting it by hand also covers choosing the item that is already current.
    emit combo->activated(index);
    return true;
}

void MouseDown(ui::Dialog& window, ui::MouseButton button, ui::Point client, bool shift,
               bool ctrl) {
    DriveScope scope;
    // Set even when the window is gone and SendMouse drops the event, so MouseUp must follow in
    // either case.
    if (HarnessBackend* h = Current()) h->user.SetButtonDown(button, true);
    SendMouse(window, QEvent::MouseButtonPress, button, client, shift, ctrl);
}

void MouseUp(ui::Dialog& window, ui::MouseButton button, ui::Point client, bool shift, bool ctrl) {
    DriveScope scope;
    if (HarnessBackend* h = Current()) h->user.SetButtonDown(button, false);
    SendMouse(window, QEvent::MouseButtonRelease, button, client, shift, ctrl);
}

void MouseMove(ui::Dialog& window, ui::Point client, bool shift, bool ctrl) {
    DriveScope scope;
    // A move names no button of its own; a drag is recognised by the held buttons, so it needs a
    // MouseDown before it.
    SendMouse(window, QEvent::MouseMove, ui::MouseButton::None, client, shift, ctrl);
}

void DoubleClick(ui::Dialog& window, ui::Point client) {
    DriveScope scope;
    MouseDown(window, ui::MouseButton::Left, client);
    MouseUp(window, ui::MouseButton::Left, client);
    // The second press reaches the widget as a double-click event in place of a press, so
    // MouseDown cannot be used and the button state is set directly.
    if (HarnessBackend* h = Current()) h->user.SetButtonDown(ui::MouseButton::Left, true);
    SendMouse(window, QEvent::MouseButtonDblClick, ui::MouseButton::Left, client, false, false);
    MouseUp(window, ui::MouseButton::Left, client);
}

void Wheel(ui::Dialog& window, int delta, ui::Point screen) {
    DriveScope scope;
    if (!window.IsCreated() || window.IsDestroyed()) return;
    QWidget* c = DialogAccess::Client(window);
    const QPoint inClient = c->mapFromGlobal(QPoint(screen.x, screen.y));
    auto [target, local] = Target(window, ui::Point{inClient.x(), inClient.y()});
    QWheelEvent e(QPointF(local), QPointF(screen.x, screen.y), QPoint(), QPoint(0, delta), Held(),
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

void ContextMenu(ui::Dialog& window, ui::Point screen) {
    DriveScope scope;
    if (!window.IsCreated() || window.IsDestroyed()) return;
    QWidget* c = DialogAccess::Client(window);
    const QPoint inClient = c->mapFromGlobal(QPoint(screen.x, screen.y));
    auto [target, local] = Target(window, ui::Point{inClient.x(), inClient.y()});
    // The popup this opens is answered inside sendEvent by TrackPopupMenu, so the answer must be
    // queued before this call.
    QContextMenuEvent e(QContextMenuEvent::Mouse, local, QPoint(screen.x, screen.y));
    QApplication::sendEvent(target, &e);
}

void DropFiles(ui::Dialog& window, const std::vector<std::string>& paths) {
    DriveScope scope;
    if (!window.IsCreated() || window.IsDestroyed()) return;
    QWidget* w = DialogAccess::Window(window);
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(ui::ToQ(p));
    mime.setUrls(urls);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    // A window that refuses the drag never gets the drop, as on a real desktop.
    if (!enter.isAccepted()) return;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

void CloseBox(ui::Dialog& window) {
    DriveScope scope;
    if (!window.IsCreated() || window.IsDestroyed()) return;
    DialogAccess::Window(window)->close();
}

bool ChooseMenuItem(ui::Dialog& window, int commandId) {
    DriveScope scope;
    if (!window.IsCreated() || window.IsDestroyed()) return false;
    // Guarded because the opening hook may rebuild the menu and delete the action.
    QPointer<QAction> action = DialogAccess::Impl(window).MenuAction(commandId);
    if (action.isNull()) return false;
    QMenu* top = nullptr;
    for (QObject* o = action->parent(); o != nullptr; o = o->parent())
        if (auto* m = qobject_cast<QMenu*>(o)) top = m;
        else break;
    // The hook runs on the outermost menu, before the enabled test, because it may grey or enable
    // the item.
    if (top != nullptr) emit top->aboutToShow();
    if (action.isNull() || !action->isEnabled()) return false;
    action->trigger();
    return true;
}

ui::Image Grab(ui::Dialog& window) {
    DriveScope scope;
    if (!window.IsCreated()) return {};
    return ToImage(DialogAccess::Window(window)->grab());
}

ui::Rect ShownRect(ui::Dialog& window) {
    if (!window.IsCreated()) return {};
    const QRect g = DialogAccess::Window(window)->geometry();
    // Right and bottom are exclusive, unlike QRect::right(): x 10 and width 100 give 110, not 109.
    return ui::Rect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

// For a partly visible control, pixel (0, 0) of the result is the corner of the shown part, not of
// the control. A hidden control is drawn whole.
ui::Image GrabItem(ui::Dialog& window, int id) {
    DriveScope scope;
    QWidget* w = window.IsCreated() ? DialogAccess::Control(window, id) : nullptr;
    if (w == nullptr) return {};
    // Only what the window shows of it: a surface may be far larger than the screen.
    const QRect shown = w->isVisible() ? w->visibleRegion().boundingRect() : w->rect();
    return ToImage(w->grab(shown));
}

void ExposeSurface(ui::Dialog& window, int id, const ui::Rect& inSurface) {
    DriveScope scope;
    QWidget* w = window.IsCreated() ? DialogAccess::Control(window, id) : nullptr;
    if (w == nullptr || !w->isVisible() || inSurface.Empty()) return;
    // Rendered rather than repainted: the offscreen platform exposes windows only from its
    // event loop, which the harness never runs.
    const QRect part(inSurface.left, inSurface.top, static_cast<int>(inSurface.Width()),
                     static_cast<int>(inSurface.Height()));
    // The picture is thrown away; what counts is that the paint handlers run for this part. render
    // moves the part's corner to the image's origin, so a 50 x 20 part at (300, 400) needs only a
    // 50 x 20 image.
    QImage scratch(part.size(), QImage::Format_RGB32);
    w->render(&scratch, QPoint(), QRegion(part), QWidget::DrawChildren);
}

}  // namespace nivora::harness
