/*
 * Carries a window from its building to its end and turns calls made by control id into operations
 * on Qt widgets. The state lives in the DialogImpl behind impl_: the template, the built, ended
 * and destroyed flags, the depth of running hooks, and the frame and client sizes. CreateModeless
 * or RunModal has to come first, because window calls do little or nothing until the widgets are
 * built. Control calls look up a ControlRecord by id and quietly do nothing, or return a neutral
 * value, when there is none. Timers, modal loops, popup menus and tooltips go through
 * CurrentBackend().
 */
#include "platform/ui/dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QWindow>

#include "platform/qt/dialog_impl.h"
#include "platform/qt/menus.h"
#include "platform/qt/widgets.h"
#include "platform/ui/backend.h"

namespace nivora::ui {

namespace {

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, static_cast<int>(r.Width()), static_cast<int>(r.Height()));
}
// Right and bottom are computed from the size because QRect's own right() and bottom() name the
// last pixel inside. QRect(10, 20, 30, 40) becomes {10, 20, 40, 60}, while right() would give 39.
Rect FromQRect(const QRect& r) { return Rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

}  // namespace

Dialog::Dialog(const DialogTemplate& tmpl) : impl_(std::make_unique<DialogImpl>(*this, tmpl)) {}

// Defined here, not in the header, because unique_ptr needs the complete DialogImpl to delete it.
Dialog::~Dialog() = default;

// ---- life ---------------------------------------------------------------------------------

bool Dialog::CreateModeless() {
    // An object is built once; a second call leaves the existing window as it is.
    if (impl_->built()) return false;
    impl_->modal = false;
    impl_->Build(nullptr);
    CurrentBackend().WindowCreated(*this);
    // If the hook calls DestroyWindow, the object may be gone when Dispatch returns, so no member
    // may be touched after this line.
    impl_->Dispatch([this] { OnInitDialog(); });
    return true;  // OnInitDialog may have destroyed the window; the caller must not assume it lives
}

// Blocks until the dialog ends and then does the teardown itself, so the object outlives the call
// and the caller can still read results from it. Returns -1 if the window was already built.
int Dialog::RunModal(Dialog* owner) {
    if (impl_->built()) return -1;
    impl_->modal = true;
    impl_->Build(owner);
    Backend& backend = CurrentBackend();
    backend.WindowCreated(*this);
    impl_->Dispatch([this] { OnInitDialog(); });
    // OnInitDialog may already have called EndDialog. The window is then never shown and no loop
    // is entered, since nothing would end it any more; the teardown below still runs and the
    // result is returned.
    if (!impl_->ended) {
        impl_->everShown = true;
        // Started before show(), as UpdateNow measures its waiting time from here.
        impl_->firstShown.start();
        impl_->window_->show();
        impl_->FrameSeen();  // at once where showing exposes the window at once
        backend.RunModalLoop(*this);
    }
    // OnDestroy is called directly, not through Dispatch, so the count of running hooks is raised
    // by hand.
    ++impl_->depth;
    OnDestroy();
    --impl_->depth;
    // Comes after OnDestroy, so a timer started by that hook is stopped too. Once destroyed is set
    // below, SetTimer does nothing.
    CurrentBackend().StopAllTimers(*this);
    impl_->window_->hide();
    impl_->destroyed = true;
    return impl_->result;
}

void Dialog::EndDialog(int result) {
    if (!impl_->built()) return;
    if (!impl_->modal) {
        Hide();
        return;
    }
    // The first result wins: EndDialog(kIdOk) followed by EndDialog(kIdCancel) still makes
    // RunModal return 1.
    if (impl_->ended) return;
    impl_->ended = true;
    impl_->result = result;
    impl_->window_->hide();
    // Lets RunModalLoop return. OnDestroy has not run yet when this call comes back; RunModal runs
    // it after the loop.
    CurrentBackend().EndModalLoop(*this);
}

void Dialog::DestroyWindow() {
    if (!impl_->built() || impl_->destroyed) return;
    if (impl_->modal) {
        EndDialog(kIdCancel);
        return;
    }
    // Timers go first, so no tick of a timer already running reaches a window that OnDestroy has
    // begun to take apart.
    CurrentBackend().StopAllTimers(*this);
    ++impl_->depth;
    OnDestroy();
    --impl_->depth;
    // Set after OnDestroy, so the hook can still use calls that test this flag, and before the
    // hide, so whatever hiding triggers finds the window marked as ended.
    impl_->destroyed = true;
    impl_->window_->hide();
    if (impl_->depth == 0) delete this;  // otherwise the running hook's guard deletes it
}

bool Dialog::IsModal() const { return impl_->modal; }
bool Dialog::IsCreated() const { return impl_->built(); }
bool Dialog::IsDestroyed() const { return impl_->destroyed; }
int Dialog::TemplateId() const { return impl_->tmpl.id; }
const DialogTemplate& Dialog::Template() const { return impl_->tmpl; }

void Dialog::OnClose() {
    if (IsModal()) EndDialog(kIdCancel);
    else DestroyWindow();
}

// ---- window -------------------------------------------------------------------------------

void Dialog::SetTimer(int id, int milliseconds) {
    // A timer asked for before the window is built is dropped, not remembered, so OnInitDialog is
    // the earliest place to start one. Intervals of 0 or less become 1 ms.
    if (impl_->built() && !impl_->destroyed)
        CurrentBackend().StartTimer(*this, id, std::max(1, milliseconds));
}
void Dialog::KillTimer(int id) {
    if (impl_->built()) CurrentBackend().StopTimer(*this, id);
}

void Dialog::SetTitle(std::string_view title) {
    // The caption is kept in the template, which GetTitle reads, so both work before the window
    // exists.
    impl_->tmpl.caption = std::string(title);
    if (impl_->built()) impl_->window_->setWindowTitle(ToQ(title));
}
std::string Dialog::GetTitle() const { return impl_->tmpl.caption; }

void Dialog::Show() {
    if (!impl_->built() || impl_->destroyed) return;
    const bool first = !impl_->everShown;
    impl_->everShown = true;
    if (first) impl_->firstShown.start();
    impl_->window_->show();  // a minimized window stays minimized, as with the desktop's show
    impl_->FrameSeen();
    // Reported once for a window; hiding it and showing it again does not repeat the report.
    if (first) CurrentBackend().WindowShown(*this);
}
void Dialog::Hide() {
    // A window never shown is hidden already; hiding it again would withdraw a window the
    // desktop has never seen, and a window manager then places it by its own rules when it
    // is shown at last, not where the program put it.
    if (impl_->built() && impl_->everShown) impl_->window_->hide();
}
bool Dialog::IsVisible() const { return impl_->built() && impl_->window_->isVisible(); }
void Dialog::Minimize() {
    // Sets just the minimized bit and keeps the others, so a maximized window is maximized again
    // after Restore.
    if (impl_->built())
        impl_->window_->setWindowState(impl_->window_->windowState() | Qt::WindowMinimized);
}
void Dialog::Restore() {
    if (impl_->built())
        impl_->window_->setWindowState(impl_->window_->windowState() & ~Qt::WindowMinimized);
}
bool Dialog::IsMinimized() const { return impl_->built() && impl_->window_->isMinimized(); }
void Dialog::BringToForeground() {
    if (!impl_->built()) return;
    impl_->window_->raise();
    impl_->window_->activateWindow();
}

void Dialog::SetTopmost(bool on) {
    impl_->tmpl.flags = on ? (impl_->tmpl.flags | kTopmost) : (impl_->tmpl.flags & ~kTopmost);
    if (!impl_->built()) return;
    QWidget* w = impl_->window_;
    // Changing the flag hides the window and shows it again, so a call that changes nothing stops
    // here.
    if (((w->windowFlags() & Qt::WindowStaysOnTopHint) != 0) == on) return;
    // Must be read before the flag is changed, since the window is hidden afterwards.
    const bool visible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
    if (visible) w->show();
}

Rect Dialog::GetWindowRect() const {
    if (!impl_->built()) return {};
    return FromQRect(impl_->FrameRect());
}

// Takes a frame rectangle and derives the client size from it. For 400 x 300 with margins of 4
// left, 4 right, 30 top and 4 bottom and a menu 20 high, the client becomes 392 x 246. A rectangle
// smaller than the frame gives 0, not a negative size.
void Dialog::MoveWindow(const Rect& screen) {
    if (!impl_->built()) return;
    const QMargins& f = impl_->frame;
    impl_->clientW = std::max(0, static_cast<int>(screen.Width()) - f.left() - f.right());
    impl_->clientH =
        std::max(0, static_cast<int>(screen.Height()) - f.top() - f.bottom() - impl_->MenuHeight());
    impl_->MoveFrameTo(QPoint(screen.left, screen.top));  // may end this object (its OnMove)
}

void Dialog::SetWindowPos(Point topLeft) {
    if (impl_->built()) impl_->MoveFrameTo(QPoint(topLeft.x, topLeft.y));
}

Rect Dialog::GetClientRect() const { return Rect{0, 0, impl_->clientW, impl_->clientH}; }

// Cuts the full client area with the window's real geometry, both in screen pixels, and shifts the
// result back to client pixels. A client of 1000 x 800 at (0, 30) in a window of 1000 x 700 at (0,
// 0) gives {0, 0, 1000, 670}.
Rect Dialog::GetShownClientRect() const {
    const Rect whole = GetClientRect();
    if (!impl_->built()) return whole;
    const QPoint origin = impl_->ClientOrigin();
    const QRect client(origin, QSize(impl_->clientW, impl_->clientH));
    const QRect shown = client.intersected(impl_->window_->geometry());
    if (shown.isEmpty()) return whole;
    return Rect{shown.left() - origin.x(), shown.top() - origin.y(),
                shown.left() - origin.x() + shown.width(),
                shown.top() - origin.y() + shown.height()};
}

void Dialog::SetClientSize(int width, int height) {
    if (impl_->built()) impl_->SetClientSize(width, height);
}

Point Dialog::ClientToScreen(Point client) const {
    if (!impl_->built()) return client;
    const QPoint origin = impl_->ClientOrigin();
    return Point{origin.x() + client.x, origin.y() + client.y};
}

Point Dialog::ScreenToClient(Point screen) const {
    if (!impl_->built()) return screen;
    const QPoint origin = impl_->ClientOrigin();
    return Point{screen.x - origin.x(), screen.y - origin.y()};
}

void Dialog::Invalidate() {
    if (!impl_->built()) return;
    impl_->client_->update();
    // The controls are marked one by one, as an update of the client widget need not repaint
    // children that cover it. The search is recursive, so nested widgets are included.
    for (QWidget* child : impl_->client_->findChildren<QWidget*>()) child->update();
}

void Dialog::InvalidateRect(const Rect& client) {
    if (!impl_->built()) return;
    const QRect r = ToQRect(client);
    impl_->client_->update(r);
    for (ControlRecord& c : impl_->controls_) {
        // Widget geometry is in client pixels, but update() wants the widget's own. For {50, 50,
        // 100, 100} and a 100 x 20 control at (80, 60), the overlap is 20 x 20 at (80, 60), passed
        // on as 20 x 20 at (0, 0).
        const QRect part = r & c.widget->geometry();
        if (!part.isEmpty()) c.widget->update(part.translated(-c.widget->pos()));
    }
}

void Dialog::UpdateNow() {
    if (!impl_->built() || !impl_->window_->isVisible()) return;
    QWidget* w = impl_->window_;
    // A window shown just now is not on the screen yet, and what is painted before is lost:
    // the caller is about to keep the loop busy (a long import), so the window's mapping is
    // waited for here, handling nothing but the window system's own events.
    constexpr auto kOnlyTheWindowSystem = QEventLoop::ExcludeUserInputEvents |
                                          QEventLoop::ExcludeSocketNotifiers |
                                          QEventLoop::X11ExcludeTimers;
    // Only for a window never on the screen yet, and only so long after it was first shown:
    // a window minimized or on another desktop is not waited for.
    if (!IsOffscreenPlatform() && !impl_->exposed) {
        // The limit of 1000 ms counts from the first show, not from this call: a call made 600 ms
        // after it waits about 400 ms at most. Each pass handles events for up to 20 ms before the
        // conditions are tested again.
        while (w->windowHandle() != nullptr && !w->windowHandle()->isExposed() &&
               impl_->firstShown.isValid() && impl_->firstShown.elapsed() < 1000)
            QCoreApplication::processEvents(kOnlyTheWindowSystem, 20);
    }
    // repaint() paints before it returns, whereas update() would wait for an event loop the caller
    // may not reach for a long time.
    w->repaint();
    // Gives window system events one more turn after painting. User input stays queued, so a click
    // cannot start a command in the middle of the caller's work.
    if (!IsOffscreenPlatform()) QCoreApplication::processEvents(kOnlyTheWindowSystem);
}

void Dialog::AcceptFiles(bool on) {
    impl_->acceptFiles = on;
    if (impl_->built()) impl_->window_->setAcceptDrops(on);
}

// ---- menus --------------------------------------------------------------------------------

void Dialog::SetMenu(const MenuTemplate& menu) {
    if (!impl_->built()) return;
    DialogImpl& d = *impl_;
    if (d.menuBar_ != nullptr) {
        // Deleted later, not at once, because SetMenu may be called from a command of this very
        // menu, whose action is then still emitting its signal.
        d.menuBar_->deleteLater();
        d.menuBar_ = nullptr;
        // These actions go away with the old bar, so the pointers must not be kept.
        d.menuActions_.clear();
    }
    d.menuBar_ = new QMenuBar(d.window_);
    for (const MenuItem& item : menu.items) {
        if (item.separator) continue;
        if (item.submenu.empty()) {
            QAction* a = d.menuBar_->addAction(ToQ(item.text));
            a->setData(item.id);
            a->setEnabled(!item.greyed);
            // An item with id 0 is not recorded, so it sends no command and cannot be reached by
            // id. Other ids must be unique within the menu: the map holds one action per id, and
            // just that one is connected below.
            if (item.id != 0) d.menuActions_[item.id] = a;
            continue;
        }
        QMenu* popup = d.menuBar_->addMenu(ToQ(item.text));
        FillMenu(popup, item.submenu, {}, &d.menuActions_);
        // The signal comes before the popup appears, so items enabled or checked in response
        // already look right when it opens.
        QObject::connect(popup, &QMenu::aboutToShow, [&d] { d.MenuOpening(); });
    }
    for (auto& [id, action] : d.menuActions_) {
        // A plain copy, because a structured binding cannot be captured portably by a lambda.
        const int cmd = id;
        QObject::connect(action, &QAction::triggered, [&d, cmd] { d.MenuCommand(cmd); });
    }
    d.menuBar_->show();
    d.menuBar_->installEventFilter(d.keyFilter_);
    // The bar takes height outside the client area, so the frame is laid out again once the bar is
    // in place.
    d.LayoutFrame();
}

void Dialog::EnableMenuItem(int id, bool enabled) {
    if (QAction* a = impl_->MenuAction(id)) a->setEnabled(enabled);
}
void Dialog::CheckMenuItem(int id, bool checked) {
    if (QAction* a = impl_->MenuAction(id)) {
        // A check mark needs a checkable action, and menu items are not checkable by default.
        a->setCheckable(true);
        a->setChecked(checked);
    }
}
bool Dialog::IsMenuItemEnabled(int id) const {
    QAction* a = impl_->MenuAction(id);
    return a != nullptr && a->isEnabled();
}
bool Dialog::IsMenuItemChecked(int id) const {
    QAction* a = impl_->MenuAction(id);
    return a != nullptr && a->isChecked();
}

int Dialog::TrackPopupMenu(const std::vector<MenuItem>& items, Point screen,
                           const std::vector<int>& greyed) {
    return CurrentBackend().TrackPopupMenu(*this, items, screen, greyed);
}

void Dialog::ShowTooltip(std::string_view text, Point screen, int milliseconds) {
    CurrentBackend().ShowTooltip(*this, text, screen, milliseconds);
}

// ---- controls -----------------------------------------------------------------------------

bool Dialog::HasItem(int id) const { return impl_->Find(id) != nullptr; }

// The widget's class decides where the text goes: caption, edit field or group title. Labels and
// buttons are fitted again because the new text may need another font width.
void Dialog::SetItemText(int id, std::string_view text) {
    ControlRecord* c = impl_->Find(id);
    if (c == nullptr) return;
    const QString t = ToQ(text);
    QWidget* w = c->widget;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(t);
        impl_->FitLabel(*c);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
    else if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setEditText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(t);
        impl_->FitLabel(*c);
        b->update();
    }
}

std::string Dialog::GetItemText(int id) const {
    const ControlRecord* c = impl_->Find(id);
    if (c == nullptr) return {};
    QWidget* w = c->widget;
    if (auto* l = qobject_cast<QLabel*>(w)) return FromQ(l->text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return FromQ(e->text());
    // For a combo with an edit field this is the text in the field, which may be typed and match
    // no list item.
    if (auto* cb = qobject_cast<QComboBox*>(w)) return FromQ(cb->currentText());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return FromQ(g->title());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return FromQ(b->text());
    return {};
}

void Dialog::EnableItem(int id, bool enabled) {
    if (ControlRecord* c = impl_->Find(id)) c->widget->setEnabled(enabled);
}
bool Dialog::IsItemEnabled(int id) const {
    const ControlRecord* c = impl_->Find(id);
    return c != nullptr && c->widget->isEnabled();
}
void Dialog::ShowItem(int id, bool shown) {
    if (ControlRecord* c = impl_->Find(id)) c->widget->setVisible(shown);
}
bool Dialog::IsItemShown(int id) const {
    const ControlRecord* c = impl_->Find(id);
    // Tests isHidden(), not isVisible(): a control in a window that is not on the screen yet still
    // counts as shown unless it was hidden itself.
    return c != nullptr && !c->widget->isHidden();
}

void Dialog::CheckItem(int id, bool checked) {
    ControlRecord* c = impl_->Find(id);
    if (c == nullptr) return;
    auto* b = qobject_cast<QAbstractButton*>(c->widget);
    if (b == nullptr) return;
    if (c->radioGroup >= 0 && !checked) {
        QButtonGroup* g = b->group();
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // for the moment and then restored.
        if (g != nullptr) g->setExclusive(false);
        b->setChecked(false);
        if (g != nullptr) g->setExclusive(true);
        return;
    }
    b->setChecked(checked);
}

bool Dialog::IsItemChecked(int id) const {
    const ControlRecord* c = impl_->Find(id);
    auto* b = c != nullptr ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    return b != nullptr && b->isChecked();
}

// The index counts from firstId, not from the start of the group. In a group 10, 11, 12 with 12
// checked, asking from 10 gives 2 and from 11 gives 1; a checked button before firstId is not seen
// and gives -1.
int Dialog::GetRadioIndex(int firstId) const {
    const ControlRecord* c = impl_->Find(firstId);
    if (c == nullptr || c->radioGroup < 0) return -1;
    const std::vector<int>& group = impl_->radioGroups_[c->radioGroup];
    auto start = std::find(group.begin(), group.end(), firstId);
    for (auto it = start; it != group.end(); ++it)
        if (IsItemChecked(*it)) return static_cast<int>(it - start);
    return -1;
}

void Dialog::SetRadioIndex(int firstId, int index) {
    const ControlRecord* c = impl_->Find(firstId);
    if (c == nullptr || c->radioGroup < 0) return;
    // A copy, so the loop does not depend on the stored group while checking buttons sends
    // signals.
    const std::vector<int> group = impl_->radioGroups_[c->radioGroup];
    auto start = std::find(group.begin(), group.end(), firstId);
    const int count = static_cast<int>(group.end() - start);
    if (index >= 0 && index < count) {
        CheckItem(*(start + index), true);
    } else {
        // An index outside the group, such as -1, unchecks every button from firstId on.
        for (auto it = start; it != group.end(); ++it) CheckItem(*it, false);
    }
}

void Dialog::SetItemReadOnly(int id, bool readOnly) {
    ControlRecord* c = impl_->Find(id);
    if (c == nullptr) return;
    if (auto* e = qobject_cast<QLineEdit*>(c->widget)) e->setReadOnly(readOnly);
}

void Dialog::SetItemTextColor(int id, std::optional<Rgb> colour) {
    ControlRecord* c = impl_->Find(id);
    if (c == nullptr) return;
    // Starts from the parent's palette, not the control's own, so a colour set earlier is dropped
    // and nullopt brings back the default.
    QPalette palette = c->widget->parentWidget()->palette();
    if (colour) {
        const QColor q(colour->r, colour->g, colour->b);
        // Labels, edit fields and buttons draw their text with different roles, so all three are
        // set. The Disabled group is included to keep a disabled control from turning grey.
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(QPalette::Active, role, q);
            palette.setColor(QPalette::Inactive, role, q);
            palette.setColor(QPalette::Disabled, role, q);
        }
    }
    c->widget->setPalette(palette);
}

void Dialog::SetItemFont(int id, bool bold, bool underline) {
    ControlRecord* c = impl_->Find(id);
    if (c == nullptr) return;
    // Kept in the record, so the fitting done after a later SetItemText or MoveItem still knows
    // them.
    c->bold = bold;
    c->underline = underline;
    impl_->FitLabel(*c);
}

void Dialog::SetItemCursor(int id, CursorShape shape) {
    ControlRecord* c = impl_->Find(id);
    if (c == nullptr) return;
    switch (shape) {
        case CursorShape::Arrow: c->widget->setCursor(Qt::ArrowCursor); break;
        case CursorShape::Hand: c->widget->setCursor(Qt::PointingHandCursor); break;
        case CursorShape::Wait: c->widget->setCursor(Qt::WaitCursor); break;
    }
}

void Dialog::SetPictureImage(int id, const Image& image) {
    ControlRecord* c = impl_->Find(id);
    auto* label = c != nullptr ? qobject_cast<QLabel*>(c->widget) : nullptr;
    if (label == nullptr) return;
    // The buffer must hold width * height * 3 bytes: 100 x 50 needs 15000. With fewer bytes, or an
    // empty size, the picture is cleared. The product is formed in size_t so that large sizes do
    // not overflow an int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() <
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
        label->clear();
        return;
    }
    // The row length is given because QImage otherwise expects rows padded to 4 bytes: a width of
    // 5 has 15 bytes here, not 16.
    const QImage q(image.rgb.data(), image.width, image.height, image.width * 3,
                   QImage::Format_RGB888);
    // The QImage above only borrows the caller's bytes; the copy owns its pixels, so the caller
    // may free the image after this call.
    label->setPixmap(QPixmap::fromImage(q.copy()));
}

void Dialog::SetButtonLook(int id, const ButtonLook& look) {
    ControlRecord* c = impl_->Find(id);
    if (c == nullptr) return;
    // Colours and edge apply to a colour button alone; a control of another kind is still enabled
    // or disabled below.
    if (auto* b = dynamic_cast<ColorButtonWidget*>(c->widget))
        b->SetLooks(look.face, look.text, look.raised);
    EnableItem(id, look.enabled);
}

Rect Dialog::GetItemRect(int id) const {
    const ControlRecord* c = impl_->Find(id);
    return c != nullptr ? FromQRect(c->widget->geometry()) : Rect{};
}

void Dialog::MoveItem(int id, const Rect& client) {
    if (ControlRecord* c = impl_->Find(id)) {
        c->widget->setGeometry(ToQRect(client));
        // The new width may let a narrowed text use its normal font, or force a wide one to
        // shrink.
        impl_->FitLabel(*c);
    }
}

void Dialog::InvalidateItem(int id) {
    if (ControlRecord* c = impl_->Find(id)) c->widget->update();
}

void Dialog::InvalidateItemRect(int id, const Rect& inItem) {
    // The rectangle is in the control's own pixels, unlike that of InvalidateRect, so no shift is
    // needed.
    if (ControlRecord* c = impl_->Find(id)) c->widget->update(ToQRect(inItem));
}

void Dialog::SetFocusItem(int id) {
    if (ControlRecord* c = impl_->Find(id)) c->widget->setFocus(Qt::OtherFocusReason);
}

int Dialog::GetFocusItem() const { return impl_->FocusId(); }

namespace {
// Returns null both for an unknown id and for a control that is not a combo box, so the combo
// methods treat the two alike.
QComboBox* Combo(DialogImpl& d, int id) {
    ControlRecord* c = d.Find(id);
    return c != nullptr ? qobject_cast<QComboBox*>(c->widget) : nullptr;
}
}  // namespace

int Dialog::ComboAddString(int id, std::string_view text) {
    QComboBox* cb = Combo(*impl_, id);
    if (cb == nullptr) return -1;
    const QString t = ToQ(text);
    // Qt selects the first item put into an empty combo and would overwrite what the user has
    // typed, so the text is saved here and put back after the insertion.
    const QString keep = cb->currentText();
    int index = cb->count();
    if (impl_->Find(id)->style & kSorted) {
        index = 0;
        // Finds the first item that sorts after the new one, ignoring case, so equal texts keep
        // their order of arrival. Adding "ALPHA" to "Alpha", "beta" gives index 1. A later
        // insertion further up shifts the index returned.
        while (index < cb->count() &&
               QString::compare(cb->itemText(index), t, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    cb->insertItem(index, t);
    cb->setEditText(keep);  // adding an item leaves the edit field alone
    return index;
}

void Dialog::ComboResetContent(int id) {
    if (QComboBox* cb = Combo(*impl_, id)) {
        cb->clear();
        cb->setEditText(QString());
    }
}

int Dialog::ComboGetCount(int id) const {
    QComboBox* cb = Combo(*impl_, id);
    return cb != nullptr ? cb->count() : 0;
}

std::string Dialog::ComboGetString(int id, int index) const {
    QComboBox* cb = Combo(*impl_, id);
    if (cb == nullptr || index < 0 || index >= cb->count()) return {};
    return FromQ(cb->itemText(index));
}

int Dialog::ComboGetCurSel(int id) const {
    QComboBox* cb = Combo(*impl_, id);
    if (cb == nullptr) return -1;
    const int i = cb->currentIndex();
    // currentIndex() stays put while the user types. After choosing "Alpha" and shortening it to
    // "Alph" the index still points at "Alpha", but the texts differ, so -1 is returned.
    return i >= 0 && cb->itemText(i) == cb->currentText() ? i : -1;
}

void Dialog::ComboSetCurSel(int id, int index) {
    QComboBox* cb = Combo(*impl_, id);
    if (cb == nullptr) return;
    if (index >= 0 && index < cb->count()) {
        cb->setCurrentIndex(index);
        // Needed when the item is already current: setCurrentIndex then changes nothing, and typed
        // text would stay in the field.
        cb->setEditText(cb->itemText(index));
    } else {
        cb->setCurrentIndex(-1);
        cb->setEditText(QString());
    }
}

}  // namespace nivora::ui
