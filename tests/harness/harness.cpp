/*
 * Runs real toolkit windows inside a test with time, user input and system services replaced by
 * scripted ones. Constructing a Harness makes the application if needed and installs its backend
 * as the toolkit's; timers, modal loops, popups, message boxes and file dialogs then arrive at
 * that backend. Prompts are added to the record first and then answered from the scripted user's
 * queues, where an empty queue is a test failure plus a cancelling answer. Timers fire from within
 * clock advances, which can nest through modal dialogs, so shared state is read anew after each
 * callback. Posted widget deletions wait until the outermost drive scope closes.
 */
#include "harness/harness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <sstream>

#include "harness/harness_backend.h"
#include "platform/qt/dialog_impl.h"
#include "platform/ui/application.h"

namespace nivora::harness {

namespace {

// Borrowed pointer to the backend owned by the live Harness, null between tests. Drive scopes do
// nothing while it is null.
HarnessBackend* g_current = nullptr;

// The offscreen platform's notices about what it cannot do say nothing about the program.
QtMessageHandler g_defaultHandler = nullptr;
// Drops the two known notices and passes other messages to the handler that was installed before
// this one.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("propagateSizeHints") ||
        message.startsWith("QStandardPaths: XDG_RUNTIME_DIR"))
        return;
    if (g_defaultHandler != nullptr) g_defaultHandler(type, context, message);
}

// Returns at once when an application already exists, so the message filter and platform choice
// take effect only when this function makes the application itself.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    g_defaultHandler = qInstallMessageHandler(QuietHandler);
    // Must be set before the application is constructed, because Qt picks its platform plugin
    // then. A value already in the environment wins, which lets a run use a visible platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication needs argc and argv to stay valid for its whole lifetime.
    static int argc = 1;
    static char arg0[] = "nivora-tests";
    static char* argv[] = {arg0, nullptr};
    // Lives until the process ends: the toolkit does not support making a second one.
    static ui::Application* app = new ui::Application(argc, argv);
    (void)app;
}

// Text for failure messages; controls with empty text are left out to keep it short.
std::string Describe(const Shown& s) {
    std::ostringstream out;
    out << "template " << s.templateId << ", title \"" << s.title << "\"";
    for (const auto& [id, text] : s.texts)
        if (!text.empty()) out << ", " << id << ": \"" << text << "\"";
    return out.str();
}

// Copies the title and texts as they are at this moment, so the record stays readable after the
// window changes or is destroyed.
Shown Snapshot(Shown::Kind kind, ui::Dialog& d) {
    Shown s;
    s.kind = kind;
    s.templateId = d.TemplateId();
    s.title = d.GetTitle();
    s.texts = ui::DialogAccess::Texts(d);
    return s;
}

// Appends each item before its submenu's items, one depth deeper. An item in a greyed submenu is
// judged by its own state, not its parent's.
void Flatten(const std::vector<ui::MenuItem>& items, const std::vector<int>& greyed, int depth,
             std::vector<PopupItemView>& out) {
    for (const ui::MenuItem& item : items) {
        PopupItemView v;
        v.id = item.id;
        v.text = item.text;
        v.separator = item.separator;
        v.checked = item.checked;
        v.depth = depth;
        // An item can be greyed by its own flag or by having its id in the caller's list; a
        // separator never counts as enabled.
        v.enabled = !item.separator && !item.greyed &&
                    std::find(greyed.begin(), greyed.end(), item.id) == greyed.end();
        out.push_back(v);
        if (!item.submenu.empty()) Flatten(item.submenu, greyed, depth + 1, out);
    }
}

}  // namespace

HarnessBackend* Current() { return g_current; }

// Scopes nest: a modal run inside a clock advance takes the depth from 1 to 2 and back to 1, and
// nothing is deleted until the outer scope brings it to 0. Widgets whose handlers are still on the
// stack thus outlive them.
DriveScope::DriveScope() {
    if (g_current != nullptr) ++g_current->driveDepth;
}
DriveScope::~DriveScope() {
    if (g_current == nullptr) return;
    if (--g_current->driveDepth == 0) g_current->FlushDeletes();
}

// ---- VirtualClock -------------------------------------------------------------------------

void VirtualClock::Advance(std::int64_t milliseconds) {
    DriveScope scope;
    // A negative amount counts as 0, which still fires timers already due.
    const std::int64_t target = now_ + std::max<std::int64_t>(0, milliseconds);
    // Timers are recognised by their order number, not by address or iterator, since handlers can
    // add and remove entries in the list.
    auto isRunning = [this](const Timer& t) {
        return std::find(running_.begin(), running_.end(), t.order) != running_.end();
    };
    // Each pass searches the whole list again, because the handler just run may have set, killed
    // or reset timers.
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->due <= target && !isRunning(*it) &&
                (next == timers_.end() || it->due < next->due ||
                 (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == timers_.end()) break;
        // Time never runs backwards: a nested advance may already have moved the clock past this
        // timer's due time.
        now_ = std::max(now_, next->due);
        next->due += next->interval;  // re-armed before the handler, which may kill or reset it
        // Copied out before the call, as the handler may change the timer list and invalidate the
        // iterator.
        ui::Dialog* window = next->window;
        const int id = next->id;
        const std::uint64_t order = next->order;
        running_.push_back(order);
        ui::DialogAccess::FireTimer(*window,
                                    id);  // may destroy the window: nothing of it is used after
        running_.erase(std::find(running_.begin(), running_.end(), order));
        // Matters when the handler itself advanced the clock. A 100 ms timer fired at 100 is
        // re-armed for 200; if its handler runs a modal until 350, the ticks at 200 and 300 are
        // lost and the next is due at 450. If the handler killed the timer, nothing matches.
        for (Timer& t : timers_)
            if (t.order == order && t.due <= now_)
                t.due = now_ + t.interval;  // missed ticks are dropped
    }
    // Covers the stretch after the last timer, and keeps the later time if a nested advance went
    // beyond the target.
    now_ = std::max(now_, target);
}

// Jumps from one due time to the next and tests the condition after each jump, so it stops close
// to the moment the condition turns true. The condition is tested once before any time passes.
bool VirtualClock::AdvanceUntil(const std::function<bool()>& done, std::int64_t limit) {
    DriveScope scope;
    const std::int64_t end = now_ + limit;
    while (!done()) {
        std::int64_t next = end;
        for (const Timer& t : timers_) next = std::min(next, t.due);
        // A timer whose handler is still running further up the stack can stay overdue without
        // firing. Stepping 1 ms keeps the loop moving: with the clock at 1000 and such a timer due
        // at 1000, the next stop is 1001.
        if (next <= now_) next = now_ + 1;
        // Reached when no time is left, for example with a limit of 0.
        if (next > end) return done();
        Advance(next - now_);
        if (now_ >= end) break;
    }
    return done();
}

int VirtualClock::ActiveTimerCount() const { return static_cast<int>(timers_.size()); }

bool VirtualClock::HasTimer(const ui::Dialog& window, int id) const {
    return TimerInterval(window, id).has_value();
}

std::optional<int> VirtualClock::TimerInterval(const ui::Dialog& window, int id) const {
    for (const Timer& t : timers_)
        if (t.window == &window && t.id == id) return t.interval;
    return std::nullopt;
}

// ---- PopupMenuView, Shown, DialogRecord ---------------------------------------------------

bool PopupMenuView::IsEnabled(int id) const {
    // The first non-separator item with the id decides; separators are skipped so that one sharing
    // the id cannot answer for a command.
    for (const PopupItemView& i : items)
        if (i.id == id && !i.separator) return i.enabled;
    return false;
}
bool PopupMenuView::Has(int id) const {
    return std::any_of(items.begin(), items.end(),
                       [id](const PopupItemView& i) { return i.id == id && !i.separator; });
}
bool PopupMenuView::IsChecked(int id) const {
    for (const PopupItemView& i : items)
        if (i.id == id && !i.separator) return i.checked;
    return false;
}
std::string PopupMenuView::TextOf(int id) const {
    for (const PopupItemView& i : items)
        if (i.id == id) return i.text;
    return {};
}

std::string Shown::Text(int id) const {
    for (const auto& [i, text] : texts)
        if (i == id) return text;
    return {};
}

std::vector<Shown> DialogRecord::OfKind(Shown::Kind kind) const {
    std::vector<Shown> out;
    for (const Shown& s : shown_)
        if (s.kind == kind) out.push_back(s);
    return out;
}
int DialogRecord::Count(Shown::Kind kind) const {
    return static_cast<int>(std::count_if(shown_.begin(), shown_.end(),
                                          [kind](const Shown& s) { return s.kind == kind; }));
}
// The pointer refers into the record itself, so it must not be kept across the next recorded
// prompt or a Clear; copy the entry if it is needed longer.
const Shown* DialogRecord::Last(Shown::Kind kind) const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

// ---- ScriptedUser -------------------------------------------------------------------------

void ScriptedUser::OnModal(ModalHandler handler) { modal_.push_back({std::move(handler), -1}); }
// Queued among the ordinary modal handlers to keep their order; the non-negative limit is what
// tells the modal loop to run the clock rather than call the empty handler.
void ScriptedUser::LetModalEndByItself(std::int64_t limit) { modal_.push_back({nullptr, limit}); }
// Kept for every later message box until replaced, unlike the queued answers, so it is not counted
// among unused answers.
void ScriptedUser::OnMessageBox(std::function<void(const std::string&, const std::string&)> h) {
    messageBoxHandler_ = std::move(h);
}
void ScriptedUser::AnswerOpenFile(std::optional<std::string> path) {
    openAnswers_.push_back(std::move(path));
}
void ScriptedUser::AnswerSaveFile(std::optional<std::string> path) {
    saveAnswers_.push_back(std::move(path));
}
// Wraps the fixed id in a handler so that both kinds of popup answer share one queue.
void ScriptedUser::AnswerPopupMenu(int id) {
    popupAnswers_.push_back([id](const PopupMenuView&) { return id; });
}
void ScriptedUser::AnswerPopupMenu(PopupHandler handler) {
    popupAnswers_.push_back(std::move(handler));
}
// Changes just the state reported to code that polls the buttons; no mouse event is sent.
void ScriptedUser::SetButtonDown(ui::MouseButton button, bool down) {
    switch (button) {
        case ui::MouseButton::Left: left_ = down; break;
        case ui::MouseButton::Right: right_ = down; break;
        case ui::MouseButton::Middle: middle_ = down; break;
        case ui::MouseButton::None: break;
    }
}
bool ScriptedUser::AllAnswersUsed() const {
    return modal_.empty() && openAnswers_.empty() && saveAnswers_.empty() && popupAnswers_.empty();
}

// ---- HarnessBackend -----------------------------------------------------------------------

void HarnessBackend::StartTimer(ui::Dialog& window, int id, int ms) {
    // Setting a timer again replaces the old one: the interval starts afresh from the current
    // virtual time, and the new order number puts it behind others due at the same moment.
    StopTimer(window, id);
    clock.timers_.push_back({&window, id, ms, clock.now_ + ms, clock.nextOrder_++});
}

void HarnessBackend::StopTimer(ui::Dialog& window, int id) {
    auto& t = clock.timers_;
    t.erase(std::remove_if(
                t.begin(), t.end(),
                [&](const VirtualClock::Timer& x) { return x.window == &window && x.id == id; }),
            t.end());
}

// The clock keeps plain window pointers and dereferences them when firing, so a window's timers
// have to be gone before the window is.
void HarnessBackend::StopAllTimers(ui::Dialog& window) {
    auto& t = clock.timers_;
    t.erase(std::remove_if(t.begin(), t.end(),
                           [&](const VirtualClock::Timer& x) { return x.window == &window; }),
            t.end());
}

void HarnessBackend::RunModalLoop(ui::Dialog& dialog) {
    DriveScope scope;
    record.shown_.push_back(Snapshot(Shown::Kind::Modal, dialog));
    // A copy rather than a reference, because prompts opened by the handler grow the record and
    // may move its entries.
    const Shown shown = record.shown_.back();
    auto ended = [&dialog] { return ui::DialogAccess::Impl(dialog).ended; };
    if (user.modal_.empty()) {
        ADD_FAILURE() << "a modal dialog opened with no handler queued: " << Describe(shown);
        dialog.EndDialog(ui::kIdCancel);
        return;
    }
    // Taken off the queue before it runs, so a second modal dialog opened from inside the handler
    // gets the next answer and not this one again.
    ScriptedUser::ModalAnswer answer = std::move(user.modal_.front());
    user.modal_.erase(user.modal_.begin());
    if (answer.selfEndLimit >= 0) {
        // Other windows' timers fire as well while the dialog waits to end.
        if (!clock.AdvanceUntil(ended, answer.selfEndLimit)) {
            ADD_FAILURE() << "the modal dialog did not end by itself within " << answer.selfEndLimit
                          << " ms: " << Describe(shown);
            dialog.EndDialog(ui::kIdCancel);
        }
        return;
    }
    answer.handler(dialog);
    if (!ended()) {
        ADD_FAILURE() << "the modal handler left the dialog open: " << Describe(shown);
        dialog.EndDialog(ui::kIdCancel);
    }
}

void HarnessBackend::WindowShown(ui::Dialog& window) {
    record.shown_.push_back(Snapshot(Shown::Kind::Modeless, window));
}

int HarnessBackend::TrackPopupMenu(ui::Dialog& owner, const std::vector<ui::MenuItem>& items,
                                   ui::Point screen, const std::vector<int>& greyed) {
    DriveScope scope;
    Shown s;
    s.kind = Shown::Kind::PopupMenu;
    s.templateId = owner.TemplateId();
    s.title = owner.GetTitle();
    s.popup.screen = screen;
    Flatten(items, greyed, 0, s.popup.items);
    // Recorded before an answer is sought, so an unexpected popup still shows up in the record.
    record.shown_.push_back(s);
    if (user.popupAnswers_.empty()) {
        ADD_FAILURE() << "a popup menu opened with no answer queued over \"" << s.title << "\"";
        return 0;
    }
    ScriptedUser::PopupHandler handler = std::move(user.popupAnswers_.front());
    user.popupAnswers_.erase(user.popupAnswers_.begin());
    const int id = handler(s.popup);
    // An id of 0 is a dismissal and skips the check; other ids must belong to an enabled item,
    // submenu items included.
    if (id != 0 && !s.popup.IsEnabled(id)) {
        ADD_FAILURE() << "the script chose popup item " << id << ", which is greyed or absent";
        return 0;
    }
    return id;
}

void HarnessBackend::MessageBox(std::string_view text, std::string_view caption,
                                services::MessageIcon icon) {
    DriveScope scope;
    Shown s;
    s.kind = Shown::Kind::MessageBox;
    s.title = std::string(caption);
    s.icon = icon;
    s.texts.emplace_back(0, std::string(text));
    // Recorded before the handler is called, so the handler can already find this box in the
    // record.
    record.shown_.push_back(s);
    if (user.messageBoxHandler_) user.messageBoxHandler_(std::string(text), std::string(caption));
}

std::optional<std::string> HarnessBackend::FileDialog(const services::FileDialogRequest& request,
                                                      bool save, ui::Dialog* owner) {
    DriveScope scope;
    Shown s;
    s.kind = save ? Shown::Kind::SaveFile : Shown::Kind::OpenFile;
    s.templateId = owner != nullptr ? owner->TemplateId() : 0;
    s.title = request.title;
    s.fileRequest = request;
    record.shown_.push_back(s);
    auto& answers = save ? user.saveAnswers_ : user.openAnswers_;
    if (answers.empty()) {
        ADD_FAILURE() << (save ? "a save" : "an open")
                      << " file dialog opened with no answer queued (filter \"" << request.filter
                      << "\")";
        return std::nullopt;
    }
    // The queued value may itself be nullopt, a scripted cancel; that gives the caller the same
    // result as an empty queue but without the test failure.
    std::optional<std::string> answer = std::move(answers.front());
    answers.erase(answers.begin());
    return answer;
}

bool HarnessBackend::IsMouseButtonDown(ui::MouseButton button) {
    switch (button) {
        case ui::MouseButton::Left: return user.left_;
        case ui::MouseButton::Right: return user.right_;
        case ui::MouseButton::Middle: return user.middle_;
        case ui::MouseButton::None: return false;
    }
    return false;
}

bool HarnessBackend::IsOnAnyScreen(ui::Point screen) {
    if (user.monitors_.empty())
        return ui::Contains(ui::Rect{0, 0, user.screen_.screen.width, user.screen_.screen.height},
                            screen);
    // Tests each monitor separately, so a point in a gap between monitors is off screen even
    // though the bounding desktop area contains it.
    return std::any_of(user.monitors_.begin(), user.monitors_.end(),
                       [screen](const ui::Rect& r) { return ui::Contains(r, screen); });
}

ui::Rect HarnessBackend::DesktopArea() {
    if (user.monitors_.empty()) return ui::Backend::DesktopArea();
    // Grows from the first monitor to the box around them all: 0,0,1920,1080 and
    // 1920,200,3200,1224 give 0,0,3200,1224.
    ui::Rect all = user.monitors_.front();
    for (const ui::Rect& r : user.monitors_) {
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    }
    return all;
}

void HarnessBackend::SetWaitCursor(bool on) {
    // Calls nest, so on, on, off leaves the wait cursor showing. The floor of 0 stops a surplus
    // off from cancelling a later on.
    waitDepth_ = std::max(0, waitDepth_ + (on ? 1 : -1));
    if (on) ++user.waitCursorShows;
    user.waitCursor = waitDepth_ > 0;
}

bool HarnessBackend::OpenUrl(std::string_view url) {
    user.openedUrls.emplace_back(url);
    return true;
}

// The tooltip text goes into the title field, and the last argument is ignored.
void HarnessBackend::ShowTooltip(ui::Dialog& window, std::string_view text, ui::Point screen, int) {
    Shown s;
    s.kind = Shown::Kind::Tooltip;
    s.templateId = window.TemplateId();
    s.title = std::string(text);
    s.popup.screen = screen;
    record.shown_.push_back(s);
}

void HarnessBackend::FlushDeletes() {
    // Delivers pending deleteLater deletions for all objects now, instead of leaving them to an
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Harness ------------------------------------------------------------------------------

Harness::Harness() {
    // The application has to exist before any widget can be made, so this comes first.
    EnsureApplication();
    if (g_current != nullptr) ADD_FAILURE() << "two harnesses at once";
    backend_ = std::make_unique<HarnessBackend>();
    g_current = backend_.get();
    ui::SetBackend(backend_.get());
}

Harness::~Harness() {
    {
        // The inner block closes this scope, and with it flushes deletions, while the backend is
        // still installed for the windows' closing code.
        DriveScope scope;
        // Newest first, as the program itself ends them: a viewer lives on until its tool
        // windows are gone, and their OnDestroy still reads it. Asked anew after each one,
        // since a window may take others with it.
        std::vector<ui::Dialog*> tried;
        // The live list runs oldest first, so the last match is the newest. Remembering the
        // windows already tried ends the loop even if one stays alive after DestroyWindow.
        for (;;) {
            ui::Dialog* newest = nullptr;
            for (ui::Dialog* d : ui::DialogAccess::LiveWindows())
                if (!d->IsModal() && std::find(tried.begin(), tried.end(), d) == tried.end())
                    newest = d;
            if (newest == nullptr) break;
            tried.push_back(newest);
            newest->DestroyWindow();
        }
    }
    // Checked after the windows are closed, since closing them may still use up queued answers.
    const ScriptedUser& u = backend_->user;
    if (!u.AllAnswersUsed())
        ADD_FAILURE() << "scripted answers left unused: " << u.modal_.size() << " modal, "
                      << u.openAnswers_.size() << " open-file, " << u.saveAnswers_.size()
                      << " save-file, " << u.popupAnswers_.size() << " popup";
    // The toolkit must let go of the backend before the member that owns it is destroyed.
    ui::SetBackend(nullptr);
    g_current = nullptr;
    // Catches deletions posted after the scope above closed, so they do not leak into the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

VirtualClock& Harness::Clock() { return backend_->clock; }
ScriptedUser& Harness::User() { return backend_->user; }
DialogRecord& Harness::Record() { return backend_->record; }

std::vector<ui::Dialog*> Windows() { return ui::DialogAccess::LiveWindows(); }

ui::Dialog* FindWindow(int templateId) {
    const std::vector<ui::Dialog*> live = Windows();
    // Searched from the back because the newest window is last; null when no live window has the
    // template.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->TemplateId() == templateId) return *it;
    return nullptr;
}

}  // namespace nivora::harness
