#pragma once
// What the main control window does, without the window: its fields, its start sequence,
// its timer, its image entry commands, its display size box and its menu commands. The
// window class only forwards its messages here and carries out MainControlView.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/import_runner.h"
#include "app/main_title.h"
#include "imagefile/image_record.h"
#include "imagefile/import_preload.h"
#include "imagefile/raw_reader.h"
#include "platform/ui/button_look.h"
#include "settings/app_settings.h"
#include "slots/slot_signals.h"
#include "viewstate/ratio_text.h"
#include "workfolder/work_folder.h"

namespace nivora {

// Where the window goes at start: a share of the screen, or a saved point (the window code
// falls back to 3 %, 3 % when no monitor holds the point).
struct MainPlacement {
    bool atPoint = false;
    int xPercent = 3;
    int yPercent = 3;
    int x = 0;
    int y = 0;
};
MainPlacement PlacementFor(const AppSettings& settings);

// The display size box text for a size that is not one of the list's items.
std::string DisplaySizeBoxText(const std::string& imgSize);

// Import Raw...: raw dumps come with any name or none.
inline constexpr const char* kRawFileFilter =
    "All Files(*.*)|*.*|Raw Files(*.raw;*.bin)|*.raw;*.bin||";
inline constexpr const char* kCloseAllQuestion =
    "Are you sure you want to close all viewer windows?";
inline constexpr const char* kConfirmationSuffix = ": Confirmation";

class MainControlView : public ProgramImportHooks {
  public:
    explicit MainControlView(ProcessSignals& signals) : ProgramImportHooks(signals) {}

    // Controls. "Refresh" writes the fields into the controls, "read" the other way.
    virtual void SetPathText(const std::string& text) = 0;
    virtual std::string PathText() = 0;
    // Enabled with blue text while editing, disabled with black text otherwise.
    virtual void SetPathEditing(bool editing) = 0;
    virtual void SetButtonLook(int controlId, const ButtonLook& look,
                               const std::string& caption) = 0;
    virtual void FillSizeList(const std::vector<std::string>& items) = 0;
    virtual void SetSizeSelection(int index) = 0;  // -1: no item selected
    virtual int SizeSelection() = 0;
    virtual void SetSizeText(const std::string& text) = 0;
    virtual std::string SizeText() = 0;
    virtual void SetSizeEnabled(bool enabled) = 0;
    virtual void ShowTitle(const std::string& title) = 0;
    virtual void Repaint() = 0;

    // Services.
    virtual void SetWaitCursor(bool on) = 0;
    virtual UserFolders QueryUserFolders() = 0;
    // Platform message box with the program's name as caption.
    virtual void ShowAppMessage(const std::string& text) = 0;
    virtual std::optional<std::string> AskOpenPath(const std::string& initialName,
                                                   const std::string& filter) = 0;
    virtual bool AskOkCancel(const std::string& titleSuffix, const std::string& middle) = 0;
    virtual void ShowInformation(const std::string& titleSuffix, const std::string& middle) = 0;
    // The value-range dialog of a typed display size the range check refused.
    virtual void ShowRangeError(const ValueRangeData& range) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    // The Import Raw dialog for a file of fileSize bytes, its fields from the last choice (a
    // RAW_FRAME text); empty when cancelled.
    virtual std::optional<RawFrameSpec> AskRawFrame(const std::string& path, std::uint64_t fileSize,
                                                    const std::string& kept) = 0;

    // Other windows.
    virtual void OpenViewerOption(std::uint8_t& openFlag) = 0;
    virtual void OpenRegionStyle() = 0;
    virtual void OpenMainOption() = 0;
    virtual void ShowAbout() = 0;
    virtual void PlaceWindow(const MainPlacement& placement) = 0;
    // Left and top edge of the window's screen rectangle.
    virtual void WindowTopLeft(int& x, int& y) = 0;
    virtual void EndMainLoop() = 0;
    // Ends every running loop, a modal one beneath the caller included; loops started
    // afterwards end at once, so the program unwinds to its end without waiting for anyone.
    virtual void EndAllLoops() = 0;
};

class MainControl {
  public:
    MainControl(MainControlView& view, ProcessSignals& signals, std::string settingsPath,
                std::string workFolder);

    // From the window's initialisation, after the splash page: settings, clean-up, the
    // display size box, the command-line import and the placement. Stops where a signal's
    // exit sequence ran (Exited). furtherPaths: the other files of a start with several (see
    // TakeStartupFiles), opened after it in order while slots are free.
    void Start(const std::string& commandLinePath,
               const std::vector<std::string>& furtherPaths = {});
    // Before the splash page, at every start: the files written ahead by processes that are
    // gone are removed, and the file work of the command-line image starts in memory, so that
    // Start's import finds it done (see imagefile/import_preload.h).
    void Preload(const std::string& commandLinePath);
    void Tick();

    void OnOpen();
    void OnReload();
    void OnDrop(const std::vector<std::string>& files);
    // Files a second start handed over: opened on a later tick, when no import, typed path
    // or file dialog is under way, each as if dropped alone, while slots are free.
    void OnHandedOver(std::vector<std::string> files);
    void OnEditButton();
    void OnEnterKey();
    void OnSizeSelected();
    void OnCopyFullPath();
    // Import Raw...: a file, then its frame size and format; the choice is kept for next time.
    void OnImportRaw();

    void OnCloseAll();
    void OnRestoreDefaults();
    void OnViewerOption();
    void OnRegionStyle();
    void OnMainOption();
    void OnAbout();
    void OnExit();
    // SIGTERM, SIGINT or SIGHUP: the exit sequence, with nobody left to answer a message.
    void OnTerminationSignal();
    void OnMinimized(bool minimized);
    bool CloseAllEnabled() const;

    AppSettings& Settings() { return settings_; }
    const std::string& SettingsFilePath() const { return settingsPath_; }
    const std::string& WorkFolder() const { return workFolder_; }
    const ImageRecord& Record() const { return record_; }
    const std::string& ShownPath() const { return shownPath_; }
    const std::string& CurrentPath() const { return currentPath_; }
    bool Editing() const { return editMode_ == 1; }
    int DisplaySizeIndex() const { return displaySizeIndex_; }
    bool Exited() const { return exited_; }

  private:
    // Imports `path` (as raw frames of `raw` when set); on failure the current path goes back
    // to `fallback`. The fallback is a copy: callers pass the very field the import overwrites.
    bool Import(const std::string& path, std::string fallback,
                std::optional<RawFrameSpec> raw = std::nullopt);
    // The import of a path chosen in a file dialog: its folder is remembered when it opens.
    void ImportChosen(const std::string& path, std::optional<RawFrameSpec> raw);
    // The looks and path box again after a file dialog (and its import) ended.
    void EndOpenDialog();
    // EDIT, RELOAD and "..." from the editing state, whether a path has been opened here
    // and whether the file dialog is open; run after each of them changes.
    void UpdateLooks();
    void RefreshControls();
    void ReadControls();
    void EndEditing(bool byEnterKey);
    void ShowShortenedPath();
    void RunExitSequence(const DeleteFailureSink& onDeleteFailure);
    // Opens each path in order, as a drop of that one file; after "Too many images!" the
    // rest are not tried (the box was for them too).
    void ImportEach(const std::vector<std::string>& paths, bool asDropped);

    MainControlView& view_;
    ProcessSignals& signals_;
    std::string settingsPath_;
    std::string workFolder_;
    AppSettings settings_;
    ImageRecord record_;
    ImportPreload preload_;
    MainTitleTracker title_;

    std::string shownPath_;
    std::string currentPath_;
    std::string previousPath_;
    // How the current path was read when it came from Import Raw...: RELOAD reads it so again.
    std::optional<RawFrameSpec> currentRaw_;
    std::uint8_t editMode_ = 0;
    bool endingEdit_ = false;       // the typed path is being tried
    bool reloadReady_ = false;      // a path opened from this window can be imported again
    bool openDialogShown_ = false;  // the file dialog of "..." is open
    int displaySizeIndex_ = -1;
    std::uint8_t displaySizeRefresh_ = 0;
    std::uint8_t viewerOptionOpen_ = 0;
    bool exited_ = false;
    bool placed_ = false;  // Start placed the window
    bool importing_ = false;
    ImportFailure lastFailure_ = ImportFailure::None;
    std::vector<std::string> handedOver_;
};

}  // namespace nivora
