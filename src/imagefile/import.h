#pragma once
// Turning a path into the work files and the record of a new viewer. The order of the steps
// and the failure texts live here; everything that needs a window or another area's state
// (slot search, the zoom check, the please-wait window, creating the viewer) is asked of the
// caller through ImportHooks, so this code opens no window itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "imagefile/conversion_messages.h"
#include "imagefile/image_record.h"
#include "imagefile/import_failure.h"
#include "imagefile/imported_image.h"
#include "imagefile/raw_reader.h"
#include "imagefile/sample_alignment.h"

namespace nivora {

inline constexpr std::size_t kImportPathLimit = 259;               // characters (code points)
inline constexpr std::uint64_t kImportPleaseWaitPixels = 4194304;  // 0x400000

// The settings an import reads.
struct ImportSettings {
    std::string imgSize;    // IMG_SIZE
    std::string validBits;  // VALID_BITS
    std::string autoBit;    // AUTO_BIT
    std::string lowBits = {};  // LOW_BITS: "ON" reads 16-bit valid bits as the low bits
    // Set: the file is read as raw camera frames of this spec (Import Raw..., --raw).
    std::optional<RawFrameSpec> raw = {};
};

// The reading of 16-bit valid bits the settings choose: Low only for LOW_BITS "ON".
SampleAlignment LowBitsChoice(const ImportSettings& settings);

// The integer value of a setting text: leading blanks skipped, digits up to the first other
// character, 0 when there are none.
std::uint32_t SettingInteger(const std::string& text);

class ImportPreload;

class ImportHooks {
  public:
    virtual ~ImportHooks() = default;
    // Lowest free slot 0..7, or -1 when all eight are taken.
    virtual int FindFreeSlot(const std::string& workFolder) = 0;
    // True when the image fits at the ratio; on false the hook has shown its own message.
    virtual bool ZoomFits(const ImageRecord& record, const std::string& ratio) = 0;
    virtual void OpenPleaseWait() = 0;
    virtual void ClosePleaseWait() = 0;
    // Creates the slot's viewer with its own copy of the record; the viewer may take the
    // picture and the samples the import kept in memory (either may be empty).
    virtual bool CreateViewer(const ImageRecord& record, ImportedImage& image) = 0;
};

// Every failure but EmptyPath and Zoom carries the top and the bottom line of the error box
// the caller shows (title suffix " : Error"). The middle line is empty but for a work file
// that could not be written: there it is the system's reason ("No space left on device").
struct ImportResult {
    bool ok = false;
    ImportFailure failure = ImportFailure::None;
    std::string top;
    std::string middle;
    std::string bottom;
    // On success: a chosen valid-bits reading that does not fit the samples, for the caller to
    // warn of once (ValidBitsMisfitLines).
    ValidBitsMisfit misfit = ValidBitsMisfit::None;
};

// Runs every step of the import. `record` is reset to its start-up values first and keeps
// what the import found, also after a failure. A please-wait window that was opened is closed
// before this returns. A failure leaves none of the slot's work files behind.
// preload: file work done ahead (see import_preload.h), used when it fits this import.
ImportResult ImportImage(const std::string& path, const ImportSettings& settings,
                         const std::string& workFolder, ImportHooks& hooks, ImageRecord& record,
                         ImportPreload* preload = nullptr);

// The failure of work files that could not be written into workFolder: the folder, the
// system's reason for errno `error`, and that the work files could not be written.
ImportResult WorkFileFailed(const std::string& workFolder, int error);

// Texts of the failures this program reports beyond the file-format ones.
inline constexpr const char* kPathTooLongBottom = "The path is longer than 259 characters.";
inline constexpr const char* kWorkFileTopPrefix = "Work folder: ";
inline constexpr const char* kWorkFileBottom = kWorkFilesNotWritten;
inline constexpr const char* kViewerFailedBottom = "The viewer window could not be opened.";

}  // namespace nivora
