#pragma once
// The main control window: path box, display size box and the program's menu. It runs
// modally for the life of the program (RunModal() blocks no other window). What it does is
// MainControl's; this class turns window messages into its calls and carries out its view.

#include <optional>
#include <string>

#include "app/instance_handover.h"
#include "app/main_control.h"
#include "platform/services/services.h"
#include "platform/ui/dialog.h"
#include "platform/ui/termination_watch.h"

namespace nivora {

class CImgImport : public ui::Dialog, private MainControlView {
  public:
    static constexpr int kTimerId = 1;
    static constexpr int kTickMilliseconds = 100;

    CImgImport();
    ~CImgImport() override;

    // The image path handed over by the command line; imported at start when it has at
    // least two characters.
    std::string commandLinePath;
    // The other files of a start with several, opened after it in order.
    std::vector<std::string> furtherCommandLinePaths;
    // Hand-overs of files from later starts, polled on the timer; may be null.
    HandoverReceiver* handover = nullptr;
    // A camera to open at start ("nivora --camera [ID]"; an empty id opens the first found).
    std::optional<std::string> commandLineCamera;

    // "Open Camera...": the chooser, then the camera chosen in a viewer of its own.
    void OpenCameraChooser();
    // False (after the error box) when the camera cannot be opened into a free slot.
    bool OpenCameraViewer(const std::string& id);

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnSelChange(int id) override;
    void OnTimer(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;
    void OnContextMenu(ui::Point screen) override;
    void OnDropFiles(const std::vector<std::string>& paths) override;
    void OnMinimize() override;
    void OnRestore() override;
    void OnMenuOpening() override;
    void OnClose() override;

  private:
    // MainControlView
    void SetPathText(const std::string& text) override;
    std::string PathText() override;
    void SetPathEditing(bool editing) override;
    void SetButtonLook(int controlId, const ButtonLook& look, const std::string& caption) override;
    void FillSizeList(const std::vector<std::string>& items) override;
    void SetSizeSelection(int index) override;
    int SizeSelection() override;
    void SetSizeText(const std::string& text) override;
    std::string SizeText() override;
    void SetSizeEnabled(bool enabled) override;
    void ShowTitle(const std::string& title) override;
    void Repaint() override;
    void SetWaitCursor(bool on) override;
    UserFolders QueryUserFolders() override;
    void ShowAppMessage(const std::string& text) override;
    std::optional<std::string> AskOpenPath(const std::string& initialName,
                                           const std::string& filter) override;
    bool AskOkCancel(const std::string& titleSuffix, const std::string& middle) override;
    void ShowInformation(const std::string& titleSuffix, const std::string& middle) override;
    void ShowRangeError(const ValueRangeData& range) override;
    void CopyToClipboard(const std::string& text) override;
    std::optional<RawFrameSpec> AskRawFrame(const std::string& path, std::uint64_t fileSize,
                                            const std::string& kept) override;
    void OpenViewerOption(std::uint8_t& openFlag) override;
    void OpenRegionStyle() override;
    void OpenMainOption() override;
    void ShowAbout() override;
    void PlaceWindow(const MainPlacement& placement) override;
    void WindowTopLeft(int& x, int& y) override;
    void EndMainLoop() override;
    void EndAllLoops() override;
    // ProgramImportHooks
    void ShowErrorBox(const std::string& titleSuffix, const std::string& middle,
                      const std::string& top, const std::string& bottom) override;
    void OpenPleaseWait() override;
    void ClosePleaseWait() override;
    bool CreateViewerWindow(const ImageRecord& record, ImportedImage& image) override;

    void PlaceBeside(ui::Dialog& dialog, bool below);
    // Creates, places and shows an option dialog; its open flag falls back to 0 when it
    // cannot be created.
    void ShowOptionDialog(ui::Dialog* dialog, std::uint8_t& openFlag, bool below);
    void ShowSplash();
    // Runs the exit sequence for signals noted but not yet taken; true once it has run.
    bool TakeNotedSignals();

    MainControl control_;
    std::optional<services::WaitCursor> waitCursor_;
    ui::Dialog* pleaseWait_ = nullptr;
    std::optional<ui::TerminationWatch> terminationWatch_;
};

}  // namespace nivora
