/*
 * Stands in for the main control window in tests. Calls from the control land in public fields
 * that the test reads afterwards, and each question is answered by taking the front entry of a
 * deque the test filled beforehand. Nothing is drawn and no loop runs, so a test plays the user by
 * setting a field such as sizeText and then calling the matching handler on the control.
 * ProcessSignals is shared with the control, and a created viewer can be marked there as holding
 * its slot.
 */
#pragma once
// A main control window without a window: the controls as plain fields and every service
// answered from a script, so the command flows can be checked on their own.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/main_control.h"

namespace nivora::testing {

// Only an "error" box fills all four texts. "ask" and "info" fill suffix and middle, while
// "message" and "range" put their text in middle alone.
struct ShownBox {
    std::string kind;  // "error", "ask", "info", "message", "range"
    std::string suffix, middle, top, bottom;
};

class FakeView final : public MainControlView {
  public:
    explicit FakeView(ProcessSignals& signals) : MainControlView(signals), signals_(signals) {}

    // A created viewer keeps its slot, as a real one does until it closes.
    bool viewersHoldSlots = false;

    // Controls.
    std::string pathText, sizeText, title;
    bool pathEditing = false, sizeEnabled = true;
    int sizeSelection = -1;
    std::vector<std::string> sizeItems;
    struct Look {
        ButtonLook look;
        std::string caption;
    };
    // An id gets its entry with the first SetButtonLook, so reading with at() throws for a button
    // that was never given a look.
    std::map<int, Look> buttons;

    // Script and record.
    std::deque<std::optional<std::string>> openAnswers;
    // Needs one answer for each expected question before the control is called: AskOkCancel takes
    // front() without testing for an empty deque. The open and raw frame answers follow the same
    // rule.
    std::deque<bool> okCancelAnswers;
    std::vector<ShownBox> boxes;
    std::vector<std::string> openDialogInitialNames;
    std::vector<std::string> openDialogFilters;
    std::vector<ImageRecord> viewers;
    std::vector<std::string> clipboard;
    MainPlacement placement;
    int placed = 0, viewerOptions = 0, regionStyles = 0, mainOptions = 0, abouts = 0, ended = 0;
    int allLoopsEnded = 0;
    int windowX = 0, windowY = 0;

    void SetPathText(const std::string& t) override { pathText = t; }
    std::string PathText() override { return pathText; }
    void SetPathEditing(bool e) override { pathEditing = e; }
    void SetButtonLook(int id, const ButtonLook& look, const std::string& caption) override {
        buttons[id] = {look, caption};
    }
    void FillSizeList(const std::vector<std::string>& items) override { sizeItems = items; }
    void SetSizeSelection(int index) override {
        sizeSelection = index;
        // An index outside the list, -1 included, clears the text. A typed size therefore has to
        // be set through SetSizeText after the selection, not before it.
        sizeText = index >= 0 && index < static_cast<int>(sizeItems.size()) ? sizeItems[index] : "";
    }
    int SizeSelection() override { return sizeSelection; }
    void SetSizeText(const std::string& t) override { sizeText = t; }
    std::string SizeText() override { return sizeText; }
    void SetSizeEnabled(bool e) override { sizeEnabled = e; }
    void ShowTitle(const std::string& t) override { title = t; }
    void Repaint() override {}
    void SetWaitCursor(bool) override {}
    UserFolders QueryUserFolders() override { return {"/docs", "/pics"}; }
    void ShowAppMessage(const std::string& text) override {
        boxes.push_back({"message", "", text, "", ""});
        // Runs inside the call, after the box is recorded, so the control is still in the middle
        // of whatever showed the message.
        if (whileAppMessage) whileAppMessage();
    }
    // Runs while a message box is open (a signal arriving then, say).
    std::function<void()> whileAppMessage;
    std::optional<std::string> AskOpenPath(const std::string& initialName,
                                           const std::string& filter) override {
        openDialogInitialNames.push_back(initialName);
        openDialogFilters.push_back(filter);
        // A nullopt entry plays a cancelled dialog, which is different from having no entry left.
        std::optional<std::string> a = openAnswers.front();
        openAnswers.pop_front();
        return a;
    }
    bool AskOkCancel(const std::string& suffix, const std::string& middle) override {
        boxes.push_back({"ask", suffix, middle, "", ""});
        const bool a = okCancelAnswers.front();
        okCancelAnswers.pop_front();
        return a;
    }
    void ShowInformation(const std::string& suffix, const std::string& middle) override {
        boxes.push_back({"info", suffix, middle, "", ""});
    }
    void ShowRangeError(const ValueRangeData& range) override {
        boxes.push_back({"range", "", range.input, "", ""});
    }
    void CopyToClipboard(const std::string& t) override { clipboard.push_back(t); }
    // Import Raw: each question answered from the script, and what it was asked kept.
    struct RawQuestion {
        std::string path;
        std::uint64_t fileSize;
        std::string kept;
    };
    std::deque<std::optional<RawFrameSpec>> rawAnswers;
    std::vector<RawQuestion> rawQuestions;
    std::optional<RawFrameSpec> AskRawFrame(const std::string& path, std::uint64_t fileSize,
                                            const std::string& kept) override {
        rawQuestions.push_back({path, fileSize, kept});
        std::optional<RawFrameSpec> a = rawAnswers.front();
        rawAnswers.pop_front();
        return a;
    }
    void OpenViewerOption(std::uint8_t&) override { ++viewerOptions; }
    void OpenRegionStyle() override { ++regionStyles; }
    void OpenMainOption() override { ++mainOptions; }
    void ShowAbout() override { ++abouts; }
    void PlaceWindow(const MainPlacement& p) override {
        placement = p;
        ++placed;
    }
    void WindowTopLeft(int& x, int& y) override {
        x = windowX;
        y = windowY;
    }
    void EndMainLoop() override { ++ended; }
    void EndAllLoops() override { ++allLoopsEnded; }
    void ShowErrorBox(const std::string& suffix, const std::string& middle, const std::string& top,
                      const std::string& bottom) override {
        boxes.push_back({"error", suffix, middle, top, bottom});
    }
    void OpenPleaseWait() override {}
    void ClosePleaseWait() override {}
    bool CreateViewerWindow(const ImageRecord& record, ImportedImage&) override {
        viewers.push_back(record);
        // With viewersHoldSlots off the mark is left alone, so a test can import many times
        // without filling the slots. openViewerCount is not touched either way; tests set it
        // themselves.
        if (viewersHoldSlots) signals_.slots[record.slot].viewerOpen = 1;
        return true;
    }

  private:
    // Held by reference, so the signals must outlive the view.
    ProcessSignals& signals_;
};

}  // namespace nivora::testing
