#include "app/main_control.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/display_size_list.h"
#include "app/open_file_filter.h"
#include "camera/camera_source.h"
#include "imagefile/text_helpers.h"
#include "imagefile/work_files_in_background.h"
#include "resources/img_import_ids.h"
#include "workfolder/work_folder.h"

namespace nivora {

using namespace img_import_ids;
namespace {

// The folder of a path with its separator: everything up to and including the last "/".
std::string FolderWithSeparator(const std::string& path) {
    // "/home/a/b.bmp" gives "/home/a/", and a path without a slash gives "/". The result ends in a
    // separator because OnOpen appends "*.*" straight to it.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("/") : path.substr(0, slash + 1);
}

}  // namespace

MainPlacement PlacementFor(const AppSettings& settings) {
    MainPlacement p;
    // "TR" sets 98 percent across, and "LAST" takes the point RunExitSequence saved. Other values
    // keep the defaults of MainPlacement.
    if (settings.MAIN_POS == "TR") {
        p.xPercent = 98;
    } else if (settings.MAIN_POS == "LAST") {
        p.atPoint = true;
        p.x = WToI(settings.MAIN_POS_X);
        p.y = WToI(settings.MAIN_POS_Y);
    }
    return p;
}

std::string DisplaySizeBoxText(const std::string& imgSize) {
    return FormatRatioPercent(imgSize, true, 10);
}

MainControl::MainControl(MainControlView& view, ProcessSignals& signals, std::string settingsPath,
                         std::string workFolder)
    : view_(view),
      signals_(signals),
      settingsPath_(std::move(settingsPath)),
      workFolder_(std::move(workFolder)) {}

void MainControl::Preload(const std::string& commandLinePath) {
    // At every start, not only at one that preloads: a start without an image must not keep
    // a gone process's copy of a frame.
    RemoveOrphanedPreloadFiles(workFolder_);
    if (CodePointCount(commandLinePath) < 2) return;
    // The settings as the start will have them: the file's when it loads, else the defaults
    // it writes. Read only when the file is there, so nothing is printed twice.
    AppSettings expected;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(settingsPath_, ec) ||
        LoadSettings(settingsPath_, expected) != LoadSettingsResult::kLoaded) {
        expected.VALID_BITS = "16";
        expected.AUTO_BIT = "ON";
    }
    preload_.Start(commandLinePath,
                   {expected.IMG_SIZE, expected.VALID_BITS, expected.AUTO_BIT, expected.LOW_BITS},
                   workFolder_);
}

void MainControl::Start(const std::string& commandLinePath,
                        const std::vector<std::string>& furtherPaths) {
    view_.ShowTitle("Nivora");
    editMode_ = 0;
    view_.SetPathEditing(false);
    UpdateLooks();
    record_ = ImageRecord{};

    // A signal while a notice is open runs the exit sequence; what would follow the notice
    // must then not start (it would leave work files the exit sequence already looked for).
    const SettingsStartupReport report =
        RunSettingsStartup(settingsPath_, view_.QueryUserFolders(), settings_);
    if (!report.message.empty()) view_.ShowAppMessage(report.message);
    if (exited_) return;

    EnsureWorkFolder(workFolder_);
    DeleteAllWorkFiles(workFolder_, [this](const std::string& m) { view_.ShowAppMessage(m); });
    if (exited_) return;

    std::vector<std::string> items;
    for (const DisplaySizeItem& item : kDisplaySizeItems) items.emplace_back(item.item);
    view_.FillSizeList(items);
    displaySizeIndex_ = DisplaySizeIndexOf(settings_.IMG_SIZE);
    view_.SetSizeSelection(displaySizeIndex_);
    if (displaySizeIndex_ < 0) view_.SetSizeText(DisplaySizeBoxText(settings_.IMG_SIZE));

    if (CodePointCount(commandLinePath) >= 2) {
        view_.SetWaitCursor(true);
        Import(commandLinePath, currentPath_);
        preload_.Clear();  // not taken when the import failed before its file work
        if (lastFailure_ != ImportFailure::NoFreeSlot) ImportEach(furtherPaths, false);
        view_.SetWaitCursor(false);
        if (exited_) return;
        RefreshControls();
    }
    view_.PlaceWindow(PlacementFor(settings_));
    placed_ = true;
    // An image opened from the command line does not become the path to reload.
    currentPath_.clear();
}

void MainControl::Tick() {
    view_.ReportFilesWrittenLater(workFolder_);
    const std::string title = title_.Update(signals_.openViewerCount);
    if (!title.empty()) view_.ShowTitle(title);
    // A viewer's "Save as Default Size" changed IMG_SIZE; the box shows it as typed text.
    if (ConsumeFlag(signals_.defaultSizeSaved)) {
        displaySizeIndex_ = -1;
        displaySizeRefresh_ = 1;
    }
    if (ConsumeFlag(displaySizeRefresh_)) RefreshControls();
    // Timers tick inside the modal loops of an import's boxes and of the file dialog too.
    const bool busy = importing_ || editMode_ == 1 || endingEdit_ || openDialogShown_ || exited_;
    if (!handedOver_.empty() && !busy) {
        const std::vector<std::string> files = std::move(handedOver_);
        handedOver_.clear();
        ImportEach(files, true);
    }
}

void MainControl::OnHandedOver(std::vector<std::string> files) {
    handedOver_.insert(handedOver_.end(), std::make_move_iterator(files.begin()),
                       std::make_move_iterator(files.end()));
}

void MainControl::ImportEach(const std::vector<std::string>& paths, bool asDropped) {
    for (const std::string& path : paths) {
        if (exited_) return;
        if (asDropped) {
            OnDrop({path});
        } else {
            view_.SetWaitCursor(true);
            Import(path, currentPath_);
            view_.SetWaitCursor(false);
        }
        if (lastFailure_ == ImportFailure::NoFreeSlot) return;
    }
}

bool MainControl::Import(const std::string& path, std::string fallback,
                         std::optional<RawFrameSpec> raw) {
    currentPath_ = path;
    ImportSettings s{settings_.IMG_SIZE, settings_.VALID_BITS, settings_.AUTO_BIT,
                     settings_.LOW_BITS, raw};
    importing_ = true;
    const ImportResult result = RunImport(path, s, workFolder_, view_, record_, &preload_);
    importing_ = false;
    lastFailure_ = result.failure;
    if (result.ok) {
        currentRaw_ = std::move(raw);
        return true;
    }
    currentPath_ = std::move(fallback);
    if (result.failure == ImportFailure::TiffBits) {
        RefreshControls();
        displaySizeRefresh_ = 1;
    }
    ShowShortenedPath();
    return false;
}

void MainControl::UpdateLooks() {
    // While a path is typed, and until the typed path has been tried, only ENTER can be
    // pressed; "..." is unavailable while its file dialog is open.
    const bool typing = editMode_ == 1 || endingEdit_;
    view_.SetButtonLook(kEditButton, editMode_ == 1 ? ButtonLook::Editing : ButtonLook::Ready,
                        editMode_ == 1 ? "ENTER" : "EDIT");
    view_.SetButtonLook(kReloadButton,
                        !typing && reloadReady_ ? ButtonLook::Ready : ButtonLook::Unavailable,
                        "RELOAD");
    view_.SetButtonLook(
        kOpenButton,
        editMode_ == 1 || openDialogShown_ ? ButtonLook::Unavailable : ButtonLook::Ready, "...");
}

void MainControl::RefreshControls() {
    view_.SetPathText(shownPath_);
    view_.SetSizeSelection(displaySizeIndex_);
    // Selecting no item empties the box's field; a size that is no item is shown as text.
    if (displaySizeIndex_ == -1) view_.SetSizeText(DisplaySizeBoxText(settings_.IMG_SIZE));
}

void MainControl::ReadControls() {
    // The reverse of RefreshControls: handlers take over what the controls hold before long work,
    // so that the later refresh does not put back older values.
    shownPath_ = view_.PathText();
    displaySizeIndex_ = view_.SizeSelection();
}

void MainControl::ShowShortenedPath() {
    // Changes only the stored text; the box follows at the next RefreshControls.
    shownPath_ = ShortenForDisplay(kPathBoxWidth, currentPath_);
}

void MainControl::OnOpen() {
    openDialogShown_ = true;
    UpdateLooks();
    const std::optional<std::string> chosen =
        view_.AskOpenPath(settings_.PATH_OPEN + "*.*", OpenFileFilter());
    if (chosen) ImportChosen(*chosen, std::nullopt);
    EndOpenDialog();
}

void MainControl::ImportChosen(const std::string& path, std::optional<RawFrameSpec> raw) {
    view_.SetWaitCursor(true);
    ReadControls();
    const std::string before = currentPath_;
    if (Import(path, before, raw)) {
        currentPath_ = path;
        settings_.PATH_OPEN = FolderWithSeparator(path);
        WriteSettingValue(settingsPath_, "PATH_OPEN=", settings_.PATH_OPEN);
        reloadReady_ = true;
    }
    view_.SetWaitCursor(false);
}

void MainControl::EndOpenDialog() {
    openDialogShown_ = false;
    UpdateLooks();
    ShowShortenedPath();
    displaySizeRefresh_ = 1;
}

void MainControl::OnImportRaw() {
    openDialogShown_ = true;
    UpdateLooks();
    const std::optional<std::string> chosen =
        view_.AskOpenPath(settings_.PATH_OPEN + "*.*", kRawFileFilter);
    std::optional<RawFrameSpec> spec;
    if (chosen) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(*chosen, error);
        if (error) {
            // Not a file that can be read: the import names it as it names every such path.
            spec = RawFrameSpec{1, 1, 0, pixelformat::PixelFormat::Mono8};
        } else {
            spec = view_.AskRawFrame(*chosen, size, settings_.RAW_FRAME);
            if (spec) {
                // Kept even when the file then turns out to hold something else: the user
                // corrects one field, not all four.
                settings_.RAW_FRAME = RawSpecText(*spec);
                WriteAddedSettingValue(settingsPath_, "RAW_FRAME=", settings_.RAW_FRAME);
            }
        }
    }
    if (chosen && spec) ImportChosen(*chosen, spec);
    EndOpenDialog();
}

void MainControl::OnReload() {
    if (editMode_ == 1) return;
    ReadControls();
    view_.SetWaitCursor(true);
    const std::string path = currentPath_;
    Import(path, path, currentRaw_);
    currentPath_ = path;
    view_.SetWaitCursor(false);
    displaySizeRefresh_ = 1;
}

void MainControl::OnDrop(const std::vector<std::string>& files) {
    if (files.empty()) return;
    view_.SetWaitCursor(true);
    const std::string before = currentPath_;
    // Only the first of several dropped files is opened. Unlike OnOpen, a drop leaves PATH_OPEN
    // alone.
    if (Import(files.front(), before)) {
        currentPath_ = files.front();
        reloadReady_ = true;
        UpdateLooks();
    }
    view_.SetWaitCursor(false);
    ShowShortenedPath();
    displaySizeRefresh_ = 1;
}

void MainControl::OnEditButton() {
    if (editMode_ == 0) {
        // The box normally shows a shortened path; editing has to start from the full one, or the
        // shortened text would be imported.
        shownPath_ = currentPath_;
        view_.SetPathText(shownPath_);
        editMode_ = 1;
        view_.SetSizeText(DisplaySizeBoxText(settings_.IMG_SIZE));
        view_.SetSizeEnabled(false);
        view_.SetPathEditing(true);
        UpdateLooks();
        // EndEditing compares the typed text with this path and returns to it when the import
        // fails.
        previousPath_ = currentPath_;
        displaySizeRefresh_ = 1;
        return;
    }
    EndEditing(false);
    ShowShortenedPath();
    displaySizeRefresh_ = 1;
}

void MainControl::EndEditing(bool byEnterKey) {
    editMode_ = 0;
    endingEdit_ = true;
    UpdateLooks();
    view_.SetPathEditing(false);
    ReadControls();
    view_.SetWaitCursor(true);
    const bool changed = shownPath_ != previousPath_ && !previousPath_.empty();
    if (byEnterKey || changed) {
        currentPath_ = shownPath_;
        // The same path again is the same file, read as it was.
        const std::optional<RawFrameSpec> raw =
            currentPath_ == previousPath_ ? currentRaw_ : std::nullopt;
        if (Import(currentPath_, previousPath_, raw)) {
            ShowShortenedPath();
            reloadReady_ = true;
        } else if (!previousPath_.empty()) {
            reloadReady_ = true;
        }
        endingEdit_ = false;
        UpdateLooks();
        RefreshControls();
        view_.Repaint();
    } else {
        if (!previousPath_.empty()) reloadReady_ = true;
        endingEdit_ = false;
        UpdateLooks();
        currentPath_ = previousPath_;
    }
    view_.SetWaitCursor(false);
    view_.SetSizeEnabled(true);
    view_.SetSizeText(DisplaySizeBoxText(settings_.IMG_SIZE));
}

void MainControl::OnEnterKey() {
    // While a path is being edited Enter finishes that; otherwise it takes the text of the size
    // box.
    if (editMode_ == 1) {
        EndEditing(true);
        return;
    }
    const std::string text = view_.SizeText();
    const DisplaySizeCheck check = ValidateDisplaySizeText(text);
    if (!check.accepted()) {
        if (check.verdict == DisplaySizeVerdict::kRangeRefused) {
            view_.ShowRangeError(check.range);
        } else {
            view_.ShowErrorBox(check.message.titleSuffix, check.message.middle, check.message.top,
                               check.message.bottom);
        }
        // A refused text changes no setting, and the box returns to the size still in force.
        view_.SetSizeText(DisplaySizeBoxText(settings_.IMG_SIZE));
        return;
    }
    // A typed size stays shown as text, even when its number matches a list item.
    displaySizeIndex_ = -1;
    settings_.IMG_SIZE = PercentToRatioText(text);
    WriteSettingValue(settingsPath_, "IMG_SIZE=", settings_.IMG_SIZE);
    displaySizeRefresh_ = 1;
}

void MainControl::OnSizeSelected() {
    const int index = view_.SizeSelection();
    // Keeps the index within the table before it is used below; -1 means that nothing is selected.
    if (index < 0 || index >= static_cast<int>(kDisplaySizeItems.size())) return;
    displaySizeIndex_ = index;
    settings_.IMG_SIZE = std::string(kDisplaySizeItems[index].ratio);
    // Starting from the file's own record changes IMG_SIZE alone; saving settings_ would also
    // write out its other values.
    AppSettings scratch;
    if (LoadSettings(settingsPath_, scratch) == LoadSettingsResult::kLoaded) {
        scratch.IMG_SIZE = settings_.IMG_SIZE;
        SaveSettings(settingsPath_, scratch);
    } else {
        // Saving an unloaded record would blank every other key of the file.
        WriteSettingValue(settingsPath_, "IMG_SIZE=", settings_.IMG_SIZE);
    }
}

void MainControl::OnCopyFullPath() { view_.CopyToClipboard(currentPath_); }

void MainControl::OnCloseAll() {
    bool anyOpen = false;
    for (const SlotSignals& s : signals_.slots) anyOpen = anyOpen || s.viewerOpen != 0;
    if (!anyOpen) return;
    if (!view_.AskOkCancel(kConfirmationSuffix, kCloseAllQuestion)) return;
    // Only raises requests; closing is left to the viewers themselves.
    for (SlotSignals& s : signals_.slots) s.viewerCloseRequest = 1;
}

void MainControl::OnRestoreDefaults() {
    const SettingsDialogText question = RestoreDefaultsQuestion();
    if (!view_.AskOkCancel(question.titleSuffix, question.middle)) return;
    const RestoreDefaultsReport report =
        RestoreDefaultSettings(settingsPath_, view_.QueryUserFolders(), settings_);
    if (report.ok) {
        view_.ShowInformation(report.information.titleSuffix, report.information.middle);
    } else {
        view_.ShowErrorBox(report.error.titleSuffix, report.error.middle, report.error.top,
                           report.error.bottom);
    }
}

void MainControl::OnViewerOption() {
    if (viewerOptionOpen_ != 0) return;
    // Raised before the window opens, so a repeated command is ignored. The flag goes to the view
    // along with the call.
    viewerOptionOpen_ = 1;
    view_.OpenViewerOption(viewerOptionOpen_);
}

void MainControl::OnRegionStyle() {
    if (signals_.regionStyleOpen != 0) return;
    // This flag and the one in OnMainOption live in the shared signals, not in this class.
    signals_.regionStyleOpen = 1;
    view_.OpenRegionStyle();
}

void MainControl::OnMainOption() {
    if (signals_.mainOptionOpen != 0) return;
    signals_.mainOptionOpen = 1;
    view_.OpenMainOption();
}

void MainControl::OnAbout() { view_.ShowAbout(); }

void MainControl::OnExit() {
    RunExitSequence([this](const std::string& m) { view_.ShowAppMessage(m); });
}

void MainControl::OnTerminationSignal() {
    // After a finished or running exit the signal has nothing left to do, and the loops are not
    // ended a second time.
    if (exited_) return;
    // First end the loops: a modal box open at this moment returns, and a box the exit
    // sequence would show returns at once; what it would have said goes to the error stream.
    view_.EndAllLoops();
    RunExitSequence([](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
}

void MainControl::RunExitSequence(const DeleteFailureSink& onDeleteFailure) {
    if (exited_) return;
    exited_ = true;
    // Cameras stop sending before anything they fill is torn down.
    StopAllCameras();
    RaiseExitRequests(signals_);
    WorkFilesInBackground::OfProgram().Wait();
    // A signal during the splash page: what the preload wrote goes with the rest.
    preload_.Clear();
    DeleteAllWorkFiles(workFolder_, onDeleteFailure);
    // A window not yet placed has no position of the user's to keep.
    if (placed_) {
        int x = 0;
        int y = 0;
        view_.WindowTopLeft(x, y);
        WriteSettingValue(settingsPath_, "MAIN_POS_X=", std::to_string(x));
        WriteSettingValue(settingsPath_, "MAIN_POS_Y=", std::to_string(y));
    }
    view_.EndMainLoop();
}

void MainControl::OnMinimized(bool minimized) { SignalMainWindowMinimized(minimized, signals_); }

bool MainControl::CloseAllEnabled() const { return signals_.openViewerCount >= 1; }

}  // namespace nivora
