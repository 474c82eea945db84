/*
 * Window messages come in through the On... handlers and go mostly straight to control_, which
 * calls back through the private view methods for texts, dialogs, placement and the end of the
 * loops. Start-up is a fixed sequence in OnInitDialog, broken off when a termination signal has
 * already run the exit. From then on the timer drives the polling for handed-over files and
 * control_'s Tick. The process-wide Signals() are shared with control_ and with each viewer opened
 * here.
 */
#include "app/windows/img_import.h"

#include <filesystem>

#include "app/startup_messages.h"
#include "app/windows/raw_frame_dialog.h"
#include "dialogs/placement.h"
#include "dialogs/windows/window_placement.h"
#include "platform/system/system.h"
#include "platform/system/termination_signals.h"
#include "platform/ui/application.h"
#include "resources/img_import_ids.h"
#include "resources/img_import_template.h"
#include "slots/slot_signals.h"
#include "viewer/windows/display_window.h"
#include "workfolder/work_folder.h"

namespace nivora {

using namespace img_import_ids;
namespace {

constexpr ui::Rgb kEditingText{54, 125, 200};
constexpr ui::Rgb kIdleText{0, 0, 0};

}  // namespace

// control_ receives this object as its view while the window is still being built. The members
// declared after control_, such as waitCursor_ and pleaseWait_, do not exist yet at that point, so
// its constructor must not call view methods that use them.
CImgImport::CImgImport()
    : ui::Dialog(ImgImportTemplate()),
      MainControlView(Signals()),
      control_(*this, Signals(), SettingsPath(), WorkFolderPath()) {}

// Members go in reverse order of declaration: terminationWatch_ is destroyed before control_,
// which its callback uses. Keep it declared after control_.
CImgImport::~CImgImport() = default;

void CImgImport::OnInitDialog() {
    // The signals have been noted since the process began (main); from here on they run the
    // exit sequence, the preload's files included, in whatever loop runs: the splash page's,
    // a notice's or the window's own.
    terminationWatch_.emplace([this](int) { control_.OnTerminationSignal(); });
    // Once the exit has run, returning here leaves the later steps undone: no splash, menu, timer
    // or camera.
    if (TakeNotedSignals()) return;
    control_.Preload(commandLinePath);
    ShowSplash();
    if (TakeNotedSignals()) return;
    SetMenu(ImgImportMenu());
    AcceptFiles(true);
    control_.Start(commandLinePath, furtherCommandLinePaths);
    if (TakeNotedSignals()) return;
    // Started only after control_.Start, so no Tick and no hand-over reaches control_ before it
    // has started.
    SetTimer(kTimerId, kTickMilliseconds);
    // Tests whether a camera was asked for, not whether its id has text: an empty id still opens a
    // viewer.
    if (commandLineCamera) OpenCameraViewer(*commandLineCamera);
}

bool CImgImport::TakeNotedSignals() {
    // Signals that came while no loop ran wait in the pipe until a loop looks; the start
    // looks itself before each step that would make something.
    while (system::TakeTerminationSignal() != 0) control_.OnTerminationSignal();
    return control_.Exited();
}

void CImgImport::OnCommand(int id) {
    switch (id) {
        case kOpenButton:
        case kCmdOpen: control_.OnOpen(); break;
        case kReloadButton: control_.OnReload(); break;
        case kEditButton: control_.OnEditButton(); break;
        case kCmdCloseAll: control_.OnCloseAll(); break;
        case kCmdRestoreDefaults: control_.OnRestoreDefaults(); break;
        case kCmdViewerOption: control_.OnViewerOption(); break;
        case kCmdRegionStyle: control_.OnRegionStyle(); break;
        case kCmdMainOption: control_.OnMainOption(); break;
        case kCmdAbout: control_.OnAbout(); break;
        case kCmdExit: control_.OnExit(); break;
        case kCmdImportRaw: control_.OnImportRaw(); break;
        case kCmdOpenCamera: OpenCameraChooser(); break;
        default: break;
    }
}

void CImgImport::OnSelChange(int id) {
    if (id == kDisplaySize) control_.OnSizeSelected();
}

void CImgImport::OnTimer(int id) {
    if (id != kTimerId) return;
    // Each Take yields the files of one hand-over, and the loop empties the queue before Tick, so
    // several starts within one 100 ms interval are all served in the same turn.
    if (handover != nullptr) {
        while (std::optional<std::vector<std::string>> files = handover->Take())
            control_.OnHandedOver(std::move(*files));
    }
    control_.Tick();
}

bool CImgImport::OnKeyFilter(const ui::KeyEvent& key) {
    // Ctrl+O does what "Open (&O)" of the File menu does.
    if (key.ctrl && key.key == 'O') {
        control_.OnOpen();
        return true;
    }
    if (key.key == ui::key::kEnter) {
        control_.OnEnterKey();
        return true;
    }
    // Escape is reported as handled without doing anything; other keys are passed on.
    return key.key == ui::key::kEscape;
}

void CImgImport::OnContextMenu(ui::Point screen) {
    const ui::Rect box = GetItemRect(kPathBox);
    // The click comes in screen coordinates but the box in the window's own, so the box is moved
    // and keeps its size: a box from 10 to 210 whose left edge lands at 510 spans 510 to 710.
    const ui::Point topLeft = ClientToScreen({box.left, box.top});
    const ui::Rect onScreen{topLeft.x, topLeft.y, topLeft.x + (box.right - box.left),
                            topLeft.y + (box.bottom - box.top)};
    if (!ui::Contains(onScreen, screen)) return;
    // The menu returns the command picked, so it is compared here instead of going through
    // OnCommand.
    if (TrackPopupMenu(CopyPathMenu(), screen) == kCmdCopyFullPath) control_.OnCopyFullPath();
}

void CImgImport::OnDropFiles(const std::vector<std::string>& paths) { control_.OnDrop(paths); }
void CImgImport::OnMinimize() { control_.OnMinimized(true); }
void CImgImport::OnRestore() { control_.OnMinimized(false); }

// Asked each time a menu opens, so the item needs no update when viewers come and go.
void CImgImport::OnMenuOpening() { EnableMenuItem(kCmdCloseAll, control_.CloseAllEnabled()); }

// Closing the window takes the same way as the Exit command; control_ decides, and the window ends
// through EndMainLoop or EndAllLoops.
void CImgImport::OnClose() { control_.OnExit(); }

// ---- controls ---------------------------------------------------------------------------

void CImgImport::SetPathText(const std::string& text) { SetItemText(kPathBox, text); }
std::string CImgImport::PathText() { return GetItemText(kPathBox); }

void CImgImport::SetPathEditing(bool editing) {
    EnableItem(kPathBox, editing);
    SetItemTextColor(kPathBox, editing ? kEditingText : kIdleText);
}

void CImgImport::SetButtonLook(int controlId, const ButtonLook& look, const std::string& caption) {
    // The qualification is needed: this class's three-argument SetButtonLook hides the base's
    // two-argument one.
    ui::Dialog::SetButtonLook(controlId, look);
    SetItemText(controlId, caption);
}

void CImgImport::FillSizeList(const std::vector<std::string>& items) {
    ComboResetContent(kDisplaySize);
    for (const std::string& item : items) ComboAddString(kDisplaySize, item);
}

void CImgImport::SetSizeSelection(int index) { ComboSetCurSel(kDisplaySize, index); }
int CImgImport::SizeSelection() { return ComboGetCurSel(kDisplaySize); }
void CImgImport::SetSizeText(const std::string& text) { SetItemText(kDisplaySize, text); }
std::string CImgImport::SizeText() { return GetItemText(kDisplaySize); }
void CImgImport::SetSizeEnabled(bool enabled) { EnableItem(kDisplaySize, enabled); }
void CImgImport::ShowTitle(const std::string& title) { SetTitle(title); }
void CImgImport::Repaint() {
    Invalidate();
    UpdateNow();
}

// ---- services ---------------------------------------------------------------------------

void CImgImport::SetWaitCursor(bool on) {
    // The cursor lasts as long as the object in waitCursor_. Calls are not counted: a second "on"
    // changes nothing, and a single "off" ends it however many came before.
    if (on) {
        if (!waitCursor_) waitCursor_.emplace();
    } else {
        waitCursor_.reset();
    }
}

UserFolders CImgImport::QueryUserFolders() {
    return {system::DocumentsFolder(), system::PicturesFolder()};
}

void CImgImport::ShowAppMessage(const std::string& text) { services::MessageBox(text, kAppName); }

std::optional<std::string> CImgImport::AskOpenPath(const std::string& initialName,
                                                   const std::string& filter) {
    services::FileDialogRequest request;
    request.filter = filter;
    request.initialPath = initialName;
    return services::OpenFileDialog(request, nullptr);
}

// The dialog gets the file's name without its folders, and the kept text as its first field
// values. Any ending other than OK gives nullopt.
std::optional<RawFrameSpec> CImgImport::AskRawFrame(const std::string& path, std::uint64_t fileSize,
                                                    const std::string& kept) {
    CRawFrameDialog dialog(std::filesystem::path(path).filename().string(), fileSize,
                           RawFrameFieldsFrom(kept));
    if (dialog.RunModal(this) != ui::kIdOk) return std::nullopt;
    return dialog.chosen;
}

void CImgImport::CopyToClipboard(const std::string& text) { services::SetClipboardText(text); }

void CImgImport::PlaceWindow(const MainPlacement& placement) {
    if (placement.atPoint) {
        // A remembered point may lie on a screen that is no longer connected; the window then goes
        // to 3 percent of the screen each way instead of out of sight.
        if (services::IsOnAnyScreen({placement.x, placement.y})) {
            SetWindowPos({placement.x, placement.y});
            return;
        }
        PlaceAtScreenPercent(*this, 3, 3);
        return;
    }
    PlaceAtScreenPercent(*this, placement.xPercent, placement.yPercent);
}

void CImgImport::PlaceBeside(ui::Dialog& dialog, bool below) {
    const services::ScreenMetrics metrics = services::GetScreenMetrics();
    PlaceBesideWindow(this, &dialog, metrics.screen.width, metrics.screen.height,
                      below ? PlaceSide::Below : PlaceSide::Right);
}

void CImgImport::WindowTopLeft(int& x, int& y) {
    const ui::Rect r = GetWindowRect();
    x = r.left;
    y = r.top;
}

// Ends this window's own modal loop, whereas EndAllLoops addresses the whole application.
void CImgImport::EndMainLoop() { EndDialog(0); }
void CImgImport::EndAllLoops() { ui::Application::Quit(); }

// record.slot picks both the slot's signals and its layout request, so it must already name a
// valid slot. The image is handed on by move: the caller must not count on its content afterwards,
// even when the result is false.
bool CImgImport::CreateViewerWindow(const ImageRecord& record, ImportedImage& image) {
    ProcessSignals& s = Signals();
    return CDisplay::Open(record, s.slots[record.slot], s.relayoutRequest[record.slot],
                          control_.Settings(), control_.SettingsFilePath(),
                          std::move(image)) != nullptr;
}

}  // namespace nivora
