#include "app/import_runner.h"

#include "app/work_folder.h"
#include "viewer/ratio_text.h"

namespace nivora {
namespace {

class ProgramImportHooks final : public ImportHooks {
  public:
    ProgramImportHooks(ImportWindows& windows, ProcessSignals& signals)
        : windows_(windows), signals_(signals) {}

    int FindFreeSlot(const std::string& workFolder) override {
        int slot = -1;
        // A closed viewer waits for its tool windows before it goes; their flags must not
        // be handed to a new viewer meanwhile, even though its work files are gone.
        const auto busy = [this](int s) { return SlotInUse(signals_.slots[s]); };
        return nivora::FindFreeSlot(workFolder, kWorkFilePrefix, slot, busy) ? slot : -1;
    }

    bool ZoomFits(const ImageRecord& record, const std::string& ratio) override {
        RatioMessage error;
        if (nivora::ZoomFits(record, ratio, &error)) return true;
        windows_.ShowErrorBox(error.titleSuffix, error.middle, error.top, error.bottom);
        return false;
    }

    void OpenPleaseWait() override { windows_.OpenPleaseWait(); }
    void ClosePleaseWait() override { windows_.ClosePleaseWait(); }

    bool CreateViewer(const ImageRecord& record) override {
        std::uint8_t& relayout = signals_.relayoutRequest[record.slot];
        relayout = 0;
        const bool created = windows_.CreateViewer(record);
        relayout = created ? 1 : 0;
        return created;
    }

  private:
    ImportWindows& windows_;
    ProcessSignals& signals_;
};

}  // namespace

ImportResult RunImport(const std::string& path, const ImportSettings& settings,
                       const std::string& workFolder, ImportWindows& windows,
                       ProcessSignals& signals, ImageRecord& record) {
    ProgramImportHooks hooks(windows, signals);
    ImportResult result = ImportImage(path, settings, workFolder, hooks, record);
    if (!result.ok && !(result.top.empty() && result.bottom.empty())) {
        windows.ShowErrorBox(kImportErrorSuffix, "", result.top, result.bottom);
    }
    return result;
}

}  // namespace nivora
