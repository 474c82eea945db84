#pragma once
// The import as the main control window runs it: the slot search and the zoom check of the
// program, the failure reported in the error box, and the viewer created with the slot's
// relayout request held low until it exists.

#include <string>

#include "app/slot_signals.h"
#include "imagefile/image_record.h"
#include "imagefile/import.h"

namespace nivora {

// The window side of an import.
class ImportWindows {
  public:
    virtual ~ImportWindows() = default;
    // The program's error box: title "Nivora" + suffix, and its three lines.
    virtual void ShowErrorBox(const std::string& titleSuffix, const std::string& middle,
                              const std::string& top, const std::string& bottom) = 0;
    virtual void OpenPleaseWait() = 0;
    virtual void ClosePleaseWait() = 0;
    // Creates the viewer of record.slot with its own copy of the record.
    virtual bool CreateViewer(const ImageRecord& record) = 0;
};

inline constexpr const char* kImportErrorSuffix = " : Error";

// Runs ImportImage and shows its failure. True when a viewer was created.
ImportResult RunImport(const std::string& path, const ImportSettings& settings,
                       const std::string& workFolder, ImportWindows& windows,
                       ProcessSignals& signals, ImageRecord& record);

}  // namespace nivora
