/*
 * Builds the Qt widgets of a dialog from its template and carries their events back to the
 * dialog's hooks. Build creates the window, the client area and one widget with a ControlRecord
 * per template control, then fits the texts and places the frame. Widget signals and the event
 * hooks find their way to the owner through Dispatch, which counts nested hooks so that a dialog
 * ended inside one of its own hooks is deleted only after the outermost has returned. The
 * destructor therefore has to detach widgets that will outlive this object for a while. A
 * process-wide registry lists the dialogs that have been built.
 */
#include "platform/qt/dialog_impl.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "platform/qt/menus.h"
#include "platform/qt/widgets.h"
#include "platform/ui/backend.h"

namespace nivora::ui {

// The length is passed along, so the view need not end in a null character.
QString ToQ(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string FromQ(const QString& s) { return s.toUtf8().toStdString(); }

namespace {

// A function-local static is constructed on first use, so the list exists whenever the first
// dialog registers.
std::vector<Dialog*>& Registry() {
    static std::vector<Dialog*> live;
    return live;
}

// Centre wins when both style bits are set, and left is the fallback.
Qt::Alignment HorizontalAlignment(std::uint32_t style) {
    if (style & kAlignCenter) return Qt::AlignHCenter;
    if (style & kAlignRight) return Qt::AlignRight;
    return Qt::AlignLeft;
}

// Covers only the widgets that exist at the time of the call, including inner ones such as the
// line edit of a combo box. A widget created later needs its own filter.
void InstallEverywhere(QWidget* w, QObject* filter) {
    w->installEventFilter(filter);
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(filter);
}

}  // namespace

DialogImpl::DialogImpl(Dialog& o, const DialogTemplate& t) : owner(o), tmpl(t) {}

// Detaches everything that could call back into this object, then leaves the widgets to the event
// loop. A dialog that was never built has no widgets and returns early.
DialogImpl::~DialogImpl() {
    Registry().erase(std::remove(Registry().begin(), Registry().end(), &owner), Registry().end());
    if (window_ == nullptr) return;
    CurrentBackend().StopAllTimers(owner);
    // The widgets may be in the middle of delivering the very event that ended this window,
    // so they are cut loose now and deleted by the event loop.
    window_->impl = nullptr;
    // The back pointers are cleared because the widgets live on until the deferred delete, while
    // this object is gone once the destructor returns.
    client_->impl = nullptr;
    for (ControlRecord& c : controls_) {
        // The connected lambdas capture this and were made without a context object, so Qt would
        // not drop them when the dialog goes.
        QObject::disconnect(c.widget, nullptr, nullptr, nullptr);
        if (auto* s = dynamic_cast<SurfaceWidget*>(c.widget)) s->impl = nullptr;
        // onClick is a stored callback and not a signal connection, so the disconnect above does
        // not reach it.
        if (auto* l = dynamic_cast<NotifyLabel*>(c.widget)) l->onClick = nullptr;
        if (auto* combo = qobject_cast<QComboBox*>(c.widget))
            QObject::disconnect(combo, nullptr, nullptr, nullptr);
    }
    for (auto& [id, action] : menuActions_) QObject::disconnect(action, nullptr, nullptr, nullptr);
    if (menuBar_ != nullptr)
        for (QMenu* m : menuBar_->findChildren<QMenu*>())
            QObject::disconnect(m, nullptr, nullptr, nullptr);
    keyFilter_->impl = nullptr;
    // A modal dialog this window owns may outlive it (its run is further up the stack):
    // it must not go down with this window.
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<WindowWidget*>(child) == nullptr) continue;
        // Changing the parent hides a widget, so its visibility is read first and restored
        // afterwards. The flags are passed again because setParent without them would reset the
        // window flags.
        const bool visible = child->isVisible();
        child->setParent(nullptr, child->windowFlags());
        if (visible) child->show();
    }
    window_->hide();
    window_->deleteLater();
}

// Runs a hook synchronously, so hooks may capture the caller's locals by reference. Once the
// dialog is marked destroyed, further hooks are dropped. This object may be gone on return, so
// callers must not touch members afterwards.
void DialogImpl::Dispatch(const std::function<void()>& hook) {
    if (destroyed) return;
    ++depth;
    hook();
    --depth;
    // A nested hook leaves depth above 0 and passes the deletion on to the outer call. A modal
    // dialog is not deleted here.
    if (depth == 0 && destroyed && !modal) {
        Dialog* self = &owner;
        delete self;  // last use of this object
    }
}

// Creates the window, then the controls in template order, and only then fits texts, installs the
// key filter and places the frame, since those steps work on the finished set of widgets.
void DialogImpl::Build(Dialog* modalOwner) {
    // CustomizeWindowHint turns off the default decorations, so the title bar and its buttons
    // appear only where a flag below asks for them.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (tmpl.flags & kNoCaption) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (!(tmpl.flags & kNoCloseBox))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (tmpl.flags & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    }
    if (tmpl.flags & kTopmost) flags |= Qt::WindowStaysOnTopHint;
    QWidget* parent = nullptr;
    if (modalOwner != nullptr && modalOwner->IsCreated() && !modalOwner->IsDestroyed()) {
        parent = DialogAccess::Impl(*modalOwner).window_;
        flags |= Qt::Dialog;
    }
    window_ = new WindowWidget(this, parent, flags);
    // Blocks input to the owning window and its ancestors, not to the whole application. It is set
    // before the window is shown, since a change on a visible window has no effect.
    if (parent != nullptr) window_->setWindowModality(Qt::WindowModal);
    window_->setWindowTitle(ToQ(tmpl.caption));
    // Templates are measured for an 8-point dialog font; keep the text inside its controls.
    QFont font = window_->font();
    font.setPixelSize(11);
    window_->setFont(font);
    client_ = new ClientWidget(this, window_);
    auto* filter = new KeyFilter(this, window_);
    keyFilter_ = filter;

    // Index of the radio group being filled, or -1 when the next radio button must open a new one.
    int group = -1;
    ControlKind previous = ControlKind::Label;
    for (const ControlTemplate& ct : tmpl.controls) {
        ControlRecord rec;
        rec.id = ct.id;
        rec.kind = ct.kind;
        rec.style = ct.style;
        const QString text = ToQ(ct.text);
        QWidget* w = nullptr;
        // Every kind of button reports a click as a command of its id.
        const auto clickable = [this, id = ct.id](QAbstractButton* b) {
            QObject::connect(b, &QAbstractButton::clicked, [this, id] { ControlClicked(id); });
            return b;
        };
        switch (ct.kind) {
            case ControlKind::Label: {
                QLabel* label;
                if (ct.style & kNotify) {
                    auto* n = new NotifyLabel(client_);
                    const int id = ct.id;
                    n->onClick = [this, id] { ControlClicked(id); };
                    label = n;
                } else {
                    label = new QLabel(client_);
                    // A label without kNotify lets the mouse through to the client area beneath
                    // it.
                    label->setAttribute(Qt::WA_TransparentForMouseEvents);
                }
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                label->setAlignment(HorizontalAlignment(ct.style) | Qt::AlignTop);
                label->setText(text);
                if (ct.style & kSunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                w = label;
                break;
            }
            case ControlKind::Edit: {
                auto* edit = new QLineEdit(client_);
                edit->setText(text);
                edit->setAlignment(HorizontalAlignment(ct.style) | Qt::AlignVCenter);
                edit->setReadOnly((ct.style & kReadOnly) != 0);
                // The pattern also matches an empty text, so the field can be cleared.
                if (ct.style & kNumberOnly)
                    edit->setValidator(
                        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
                // With this policy Qt hands the context menu request on to the parent widget
                // instead of opening the edit menu.
                edit->setContextMenuPolicy(Qt::NoContextMenu);
                const int id = ct.id;
                // Connected after setText, so the initial text does not trigger it. The record is
                // looked up by id on each change, because a pointer into controls_ would dangle
                // when the vector grows.
                QObject::connect(edit, &QLineEdit::textChanged, [this, id] {
                    if (ControlRecord* c = Find(id)) FitLabel(*c);
                });
                w = edit;
                break;
            }
            case ControlKind::Button: {
                auto* b = new QPushButton(text, client_);
                b->setAutoDefault(false);
                b->setDefault((ct.style & kDefaultButton) != 0);
                w = clickable(b);
                break;
            }
            case ControlKind::ColorButton: {
                auto* b = new ColorButtonWidget(client_);
                b->setText(text);
                w = clickable(b);
                break;
            }
            case ControlKind::CheckBox: {
                w = clickable(new QCheckBox(text, client_));
                break;
            }
            case ControlKind::Radio: {
                auto* b = new QRadioButton(text, client_);
                // Consecutive radio buttons share a group until kGroupStart or another kind of
                // control breaks the run. The kinds Radio, Radio, Label, Radio give the groups 0,
                // 0 and 1.
                if ((ct.style & kGroupStart) || previous != ControlKind::Radio || group < 0) {
                    radioGroups_.emplace_back();
                    group = static_cast<int>(radioGroups_.size()) - 1;
                    auto* g = new QButtonGroup(client_);
                    // The object name is the index into radioGroups_; the lookup below uses it to
                    // find the button group again for later members of the run.
                    g->setObjectName(QString::number(group));
                    g->setExclusive(true);
                }
                client_
                    ->findChildren<QButtonGroup*>(QString::number(group),
                                                  Qt::FindDirectChildrenOnly)
                    .first()
                    ->addButton(b);
                radioGroups_[group].push_back(ct.id);
                rec.radioGroup = group;
                w = clickable(b);
                break;
            }
            case ControlKind::ComboBox: {
                auto* c = new QComboBox(client_);
                c->setEditable(true);
                // Typed text stays as typed: Enter does not add it to the list, and without a
                // completer nothing is filled in.
                c->setInsertPolicy(QComboBox::NoInsert);
                c->setCompleter(nullptr);
                c->setContextMenuPolicy(Qt::NoContextMenu);
                if (c->lineEdit() != nullptr)
                    c->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
                c->setEditText(text);
                const int id = ct.id;
                // activated fires only for a choice by the user, so changing the selection from
                // code does not reach OnSelChange.
                QObject::connect(c, &QComboBox::activated, [this, id](int) { ComboActivated(id); });
                w = c;
                break;
            }
            case ControlKind::GroupBox: {
                auto* g = new QGroupBox(text, client_);
                // The controls inside the frame are children of client_, not of the group box, so
                // they keep receiving the mouse.
                g->setAttribute(Qt::WA_TransparentForMouseEvents);
                w = g;
                break;
            }
            case ControlKind::Picture: {
                auto* p = new QLabel(client_);
                p->setScaledContents(true);
                p->setAttribute(Qt::WA_TransparentForMouseEvents);
                if (ct.style & kSunken) p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                w = p;
                break;
            }
            case ControlKind::Surface: w = new SurfaceWidget(this, ct.id, client_); break;
        }
        // Ends the current radio run, so the next radio button starts a group of its own.
        if (ct.kind != ControlKind::Radio) group = -1;
        previous = ct.kind;
        int height = DialogUnitsToPixelsY(ct.h);
        // The template height of a drop-down combo includes its list; the field is one line.
        if (ct.kind == ControlKind::ComboBox) height = std::min(height, w->sizeHint().height());
        w->setGeometry(DialogUnitsToPixelsX(ct.x), DialogUnitsToPixelsY(ct.y),
                       DialogUnitsToPixelsX(ct.w), height);
        rec.widget = w;
        // Puts the frame behind its siblings, so it cannot cover controls that come earlier in the
        // template.
        if (ct.kind == ControlKind::GroupBox) w->lower();
        if (ct.style & kDisabled) w->setEnabled(false);
        if (ct.style & kHidden) w->setVisible(false);
        controls_.push_back(rec);
    }
    SeparateOverlaps();
    FitDialogFont();
    // Done after the loop, because the installer reaches only widgets that already exist.
    InstallEverywhere(window_, filter);
    clientW = DialogUnitsToPixelsX(tmpl.width);
    clientH = DialogUnitsToPixelsY(tmpl.height);
    LayoutFrame();
    FrameSeen();  // the frame as the window manager will draw it, or as others had it
    const QPoint templatePlace(DialogUnitsToPixelsX(tmpl.x), DialogUnitsToPixelsY(tmpl.y));
    // With neither a template position nor an owner, wantedFrame is not set here, and the placing
    // step below is skipped unless it already holds a value.
    if (tmpl.flags & kHasPosition) {
        wantedFrame = templatePlace;
    } else if (parent != nullptr) {
        // A dialog that does not place itself opens at its template's place in the client
        // area of the window it belongs to, next to what it is about; left to the desktop,
        // it might come up at a corner of the screen.
        wantedFrame = DialogAccess::Impl(*modalOwner).ClientOrigin() + templatePlace;
    }
    if (wantedFrame) {
        // virtualPos is the corner inside the frame, while wantedFrame is the corner of the frame
        // itself. A frame wanted at (100, 50) with 4 pixels on the left and 24 on top gives (104,
        // 74).
        virtualPos = *wantedFrame + QPoint(frame.left(), frame.top());
        placed = true;
        LayoutFrame();
    }
    // The opening position is recorded as already reported, so that it does not count as a move.
    lastMovedTo = FrameRect().topLeft();
    Registry().push_back(&owner);
}

// Negative sizes are clamped to zero before the window is laid out again.
void DialogImpl::SetClientSize(int w, int h) {
    clientW = std::max(0, w);
    clientH = std::max(0, h);
    LayoutFrame();
}

QAction* DialogImpl::MenuAction(int id) const {
    auto it = menuActions_.find(id);
    return it == menuActions_.end() ? nullptr : it->second;
}

// Id 0 marks a control that cannot be looked up, so it never matches. With duplicate ids the first
// in template order wins. The pointer is valid only while controls_ does not change.
ControlRecord* DialogImpl::Find(int id) {
    for (ControlRecord& c : controls_)
        if (c.id == id && id != 0) return &c;
    return nullptr;
}

const ControlRecord* DialogImpl::Find(int id) const {
    return const_cast<DialogImpl*>(this)->Find(id);
}

// Climbs the parents because focus or an event may belong to an inner widget, such as the line
// edit of a combo box. Reaching the client area or the window means that no control is involved.
ControlRecord* DialogImpl::FindByWidget(const QWidget* w) {
    while (w != nullptr && w != client_ && w != window_) {
        for (ControlRecord& c : controls_)
            if (c.widget == w) return &c;
        w = w->parentWidget();
    }
    return nullptr;
}

// Yields 0 without a window or when the focus is on no control. focusWidget remembers the last
// focused child even while the window is inactive.
int DialogImpl::FocusId() const {
    if (window_ == nullptr) return 0;
    const ControlRecord* c = const_cast<DialogImpl*>(this)->FindByWidget(window_->focusWidget());
    return c != nullptr ? c->id : 0;
}

// The answer goes through the caller's pointer, since this object may be deleted before Dispatch
// returns. If the dialog is already destroyed, the hook does not run and *swallow keeps its
// previous value.
void DialogImpl::KeyPressed(int key, bool shift, bool ctrl, bool* swallow) {
    const KeyEvent event{key, FocusId(), shift, ctrl};
    Dialog& d = owner;
    Dispatch([&d, &event, swallow] { *swallow = DialogAccess::CallKey(d, event); });
}

void DialogImpl::ControlClicked(int id) {
    Dialog& d = owner;
    Dispatch([&d, id] { DialogAccess::CallCommand(d, id); });
}

void DialogImpl::ComboActivated(int id) {
    Dialog& d = owner;
    Dispatch([&d, id] { DialogAccess::CallSelChange(d, id); });
}

void DialogImpl::FocusChanged(ControlRecord& control, bool gained) {
    if (control.kind != ControlKind::Edit && control.kind != ControlKind::ComboBox) return;
    Dialog& d = owner;
    // Copied out of the record, so the hook does not depend on a reference into controls_.
    const int id = control.id;
    Dispatch([&d, id, gained] { DialogAccess::CallFocus(d, id, gained); });
}

void DialogImpl::Paint(int id, Raster& raster) {
    Dialog& d = owner;
    const Rect exposed = raster.Bounds();
    Dispatch([&d, id, &raster, exposed] { DialogAccess::CallPaint(d, id, raster, exposed); });
}

void DialogImpl::CloseRequested() {
    Dialog& d = owner;
    Dispatch([&d] { DialogAccess::CallClose(d); });
}

// Reports transitions only: a state equal to the previous one calls neither hook.
void DialogImpl::StateChanged(bool minimized, bool wasMinimized) {
    Dialog& d = owner;
    if (minimized && !wasMinimized) Dispatch([&d] { DialogAccess::CallMinimize(d); });
    else if (!minimized && wasMinimized) Dispatch([&d] { DialogAccess::CallRestore(d); });
}

void DialogImpl::MenuOpening() {
    Dialog& d = owner;
    Dispatch([&d] { DialogAccess::CallMenuOpening(d); });
}

void DialogImpl::MenuCommand(int id) {
    Dialog& d = owner;
    Dispatch([&d, id] { DialogAccess::CallCommand(d, id); });
}

void DialogImpl::MouseEvent(const ui::MouseEvent& e) {
    Dialog& d = owner;
    Dispatch([&d, &e] { DialogAccess::CallMouse(d, e); });
}

void DialogImpl::Wheel(int delta, Point screen) {
    Dialog& d = owner;
    Dispatch([&d, delta, screen] { DialogAccess::CallWheel(d, delta, screen); });
}

void DialogImpl::ContextMenu(Point screen) {
    Dialog& d = owner;
    Dispatch([&d, screen] { DialogAccess::CallContext(d, screen); });
}

void DialogImpl::Drop(const std::vector<std::string>& paths) {
    Dialog& d = owner;
    Dispatch([&d, &paths] { DialogAccess::CallDrop(d, paths); });
}

// ---- DialogAccess -------------------------------------------------------------------------

void DialogAccess::FireTimer(Dialog& d, int id) {
    d.impl_->Dispatch([&d, id] { d.OnTimer(id); });
}

QWidget* DialogAccess::Window(Dialog& d) { return d.impl_->window_; }
QWidget* DialogAccess::Client(Dialog& d) { return d.impl_->client_; }

QWidget* DialogAccess::Control(Dialog& d, int id) {
    ControlRecord* c = d.impl_->Find(id);
    return c != nullptr ? c->widget : nullptr;
}

// Returns a snapshot, so the caller can loop over it while dialogs open or close. Dialogs already
// destroyed but still waiting for their hooks to unwind are left out.
std::vector<Dialog*> DialogAccess::LiveWindows() {
    std::vector<Dialog*> live;
    for (Dialog* d : Registry())
        if (!d->IsDestroyed()) live.push_back(d);
    return live;
}

// Follows the template, so the order does not depend on the widgets. A dialog that is not created
// yields an empty list.
std::vector<std::pair<int, std::string>> DialogAccess::Texts(const Dialog& d) {
    std::vector<std::pair<int, std::string>> texts;
    for (const ControlTemplate& c : d.Template().controls)
        if (c.id > 0 && d.IsCreated()) texts.emplace_back(c.id, d.GetItemText(c.id));
    return texts;
}

}  // namespace nivora::ui
