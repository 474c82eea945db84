#pragma once
// The import as the program runs it: ImportHooks with the program's own rules filled in (the
// slot search, which leaves out the slots whose windows still live; the zoom check with its
// error box; the viewer created with the slot's relayout request held low until it exists),
// so that a window side only shows windows: the error box, the please-wait window and the
// viewer.

#include <string>

#include "imagefile/image_record.h"
#include "imagefile/import.h"
#include "slots/slot_signals.h"

namespace nivora {

class ProgramImportHooks : public ImportHooks {
  public:
    explicit ProgramImportHooks(ProcessSignals& signals) : signals_(signals) {}

    int FindFreeSlot(const std::string& workFolder) final;
    bool ZoomFits(const ImageRecord& record, const std::string& ratio) final;
    bool CreateViewer(const ImageRecord& record, ImportedImage& image) final;

    // The window side. The program's error box: title "Nivora" + suffix, and its three
    // lines.
    virtual void ShowErrorBox(const std::string& titleSuffix, const std::string& middle,
                              const std::string& top, const std::string& bottom) = 0;
    // Creates the viewer window of record.slot with its own copy of the record and what the
    // import kept in memory.
    virtual bool CreateViewerWindow(const ImageRecord& record, ImportedImage& image) = 0;
    // OpenPleaseWait and ClosePleaseWait are the window side's too.

    // Called on the window thread's tick: a viewer whose work files could not be written after
    // it appeared gets the error box the import shows for work files, and is closed (its
    // files are gone already).
    void ReportFilesWrittenLater(const std::string& workFolder);

  private:
    ProcessSignals& signals_;
};

inline constexpr const char* kImportErrorSuffix = " : Error";
inline constexpr const char* kImportWarningSuffix = " : Warning";

// Runs ImportImage and shows its failure, or after a success the warning of a valid-bits
// reading that does not fit the samples. True when a viewer was created. With a preload, an
// import it was not started for makes its viewer from memory and has its work files written
// right after, in the background (WorkFilesInBackground::OfProgram); an import first waits
// for the files of the one before, and reports their failure.
ImportResult RunImport(const std::string& path, const ImportSettings& settings,
                       const std::string& workFolder, ProgramImportHooks& hooks,
                       ImageRecord& record, ImportPreload* preload = nullptr);

}  // namespace nivora
