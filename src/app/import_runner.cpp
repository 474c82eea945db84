#include "app/import_runner.h"

#include "imagefile/import_preload.h"
#include "imagefile/work_files_in_background.h"
#include "viewstate/ratio_text.h"
#include "workfolder/work_folder.h"

namespace nivora {

int ProgramImportHooks::FindFreeSlot(const std::string& workFolder) {
    int slot = -1;
    // A closed viewer waits for its tool windows before it goes; their flags must not be
    // handed to a new viewer meanwhile, even though its work files are gone.
    const auto inUse = [this](int s) { return SlotInUse(signals_.slots[s]); };
    return nivora::FindFreeSlot(workFolder, inUse, slot) ? slot : -1;
}

bool ProgramImportHooks::ZoomFits(const ImageRecord& record, const std::string& ratio) {
    RatioMessage error;
    if (nivora::ZoomFits(record, ratio, &error)) return true;
    ShowErrorBox(error.titleSuffix, error.middle, error.top, error.bottom);
    return false;
}

bool ProgramImportHooks::CreateViewer(const ImageRecord& record, ImportedImage& image) {
    std::uint8_t& relayout = signals_.relayoutRequest[record.slot];
    relayout = 0;
    const bool created = CreateViewerWindow(record, image);
    relayout = created ? 1 : 0;
    return created;
}

void ProgramImportHooks::ReportFilesWrittenLater(const std::string& workFolder) {
    const auto failure = WorkFilesInBackground::OfProgram().TakeFailure();
    if (!failure) return;
    const ImportResult r = WorkFileFailed(workFolder, failure->writeError);
    signals_.slots[failure->slot].viewerCloseRequest = 1;
    ShowErrorBox(kImportErrorSuffix, r.middle, r.top, r.bottom);
}

ImportResult RunImport(const std::string& path, const ImportSettings& settings,
                       const std::string& workFolder, ProgramImportHooks& hooks,
                       ImageRecord& record, ImportPreload* preload) {
    // The slot search and the new files come after the last import's files are all there.
    WorkFilesInBackground::OfProgram().Wait();
    hooks.ReportFilesWrittenLater(workFolder);
    if (preload) preload->WriteFilesLater(&WorkFilesInBackground::OfProgram());
    ImportResult result = ImportImage(path, settings, workFolder, hooks, record, preload);
    if (!result.ok && !(result.top.empty() && result.bottom.empty())) {
        hooks.ShowErrorBox(kImportErrorSuffix, result.middle, result.top, result.bottom);
    }
    // Once per image, at its import: the viewer is open and shows what the reading chosen gives.
    if (result.ok && result.misfit != ValidBitsMisfit::None) {
        const MisfitLines lines = ValidBitsMisfitLines(result.misfit, record.validBits);
        hooks.ShowErrorBox(kImportWarningSuffix, "", lines.top, lines.bottom);
    }
    return result;
}

}  // namespace nivora
