#include "imagefile/import.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "imagefile/conversion_messages.h"
#include "imagefile/image_kind.h"
#include "imagefile/image_preparation.h"
#include "imagefile/text_helpers.h"

namespace nivora {
namespace {

// The work file names of a slot; kept here because the slot helpers live above this layer.
std::string SlotWorkFile(const std::string& folder, int slot, const char* extension) {
    std::string name = "import_img_0";
    name += static_cast<char>('0' + slot);
    return folder + "/" + name + extension;
}

// The integer value of a setting text: leading blanks skipped, digits up to the first other
// character, 0 when there are none.
std::uint32_t SettingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    std::uint32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    (void)ptr;
    return ec == std::errc() ? value : 0;
}

bool IsWrittenFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 &&
           !ec;
}

// Only a file: a folder of that name does not take the slot and is not ours to remove.
void RemoveOwnBitmap(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

// Whether a work file can be made at `path`. The readers report a write failure like a file
// they do not support, so the folder is tried first to give the user the real reason. A
// file that did not exist before is removed again (it would take the slot).
bool CanWriteWorkFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    const bool existed = std::filesystem::exists(path, ec);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (f == nullptr) return false;
    std::fclose(f);
    if (!existed) std::filesystem::remove(path, ec);
    return true;
}

ImportResult Failed(ImportFailure failure, std::string top = {}, std::string bottom = {}) {
    ImportResult r;
    r.failure = failure;
    r.top = std::move(top);
    r.bottom = std::move(bottom);
    return r;
}

ImportResult Failed(const PreparationOutcome& outcome, const std::string& shortName) {
    const ErrorLines lines = PreparationFailureLines(outcome, shortName);
    return Failed(outcome.failure, lines.top, lines.bottom);
}

// Closes the please-wait window on every way out.
class PleaseWaitScope {
  public:
    explicit PleaseWaitScope(ImportHooks& hooks) : hooks_(hooks) {}
    ~PleaseWaitScope() {
        if (open_) hooks_.ClosePleaseWait();
    }
    void Open() {
        hooks_.OpenPleaseWait();
        open_ = true;
    }

  private:
    ImportHooks& hooks_;
    bool open_ = false;
};

}  // namespace

ImportResult ImportImage(const std::string& path, const ImportSettings& settings,
                         const std::string& workFolder, ImportHooks& hooks, ImageRecord& record) {
    record = ImageRecord{};
    if (path.empty()) return Failed(ImportFailure::EmptyPath);

    const std::string shortName = ShortenForDisplay(kImportMessageNameWidth, FileNameOf(path));
    if (CodePointCount(path) > kImportPathLimit) {
        return Failed(ImportFailure::PathTooLong, "File: " + shortName, kPathTooLongBottom);
    }

    const std::string workFolderLine =
        kWorkFileTopPrefix + ShortenForDisplay(kImportMessageNameWidth, workFolder);
    const int slot = hooks.FindFreeSlot(workFolder);
    if (slot < 0 || slot > 7) {
        const ErrorLines lines = TooManyImagesLines();
        return Failed(ImportFailure::NoFreeSlot, lines.top, lines.bottom);
    }
    record.slot = static_cast<std::uint8_t>(slot);
    record.displayBitmapPath = SlotWorkFile(workFolder, slot, ".bmp");

    const PreparationOutcome facts = ReadImageFacts(path, record);
    if (!facts.ok()) return Failed(facts, shortName);
    record.displayRatio = settings.imgSize;

    if (!hooks.ZoomFits(record, record.displayRatio)) return Failed(ImportFailure::Zoom);

    PleaseWaitScope pleaseWait(hooks);
    if (std::uint64_t{record.width} * record.height >= kImportPleaseWaitPixels) pleaseWait.Open();

    PreparationInput input;
    input.path = path;
    input.displayBitmapPath = record.displayBitmapPath;
    input.tiffCopyPath = SlotWorkFile(workFolder, slot, ".tiff");
    input.sampleFilePath = SlotWorkFile(workFolder, slot, ".bin");
    input.displayRatio = settings.imgSize;
    input.validBits = SettingInteger(settings.validBits);
    input.automatic = settings.autoBit == "ON";

    const bool tiff = IsTiffKind(record.fileKind);
    std::string dataFile;
    if (tiff && record.bitsPerSample == 16) dataFile = input.sampleFilePath;
    if (tiff && (record.bitsPerSample == 8 || record.bitsPerSample == 12))
        dataFile = input.tiffCopyPath;
    if (!CanWriteWorkFile(record.displayBitmapPath) ||
        (!dataFile.empty() && !CanWriteWorkFile(dataFile))) {
        return Failed(ImportFailure::WorkFile, workFolderLine, kWorkFileBottom);
    }

    ImageRecord prepared;
    prepared.slot = record.slot;
    prepared.displayBitmapPath = record.displayBitmapPath;
    prepared.displayRatio = settings.imgSize;
    ImportedImage image;
    const PreparationOutcome outcome = PrepareImageFiles(input, prepared, &image);
    if (outcome.failure == ImportFailure::WorkFile) {
        return Failed(ImportFailure::WorkFile, workFolderLine, kWorkFileBottom);
    }
    if (!outcome.ok()) return Failed(outcome, shortName);
    record = prepared;

    // A full or read-only work folder must not give a viewer without its bitmap; the bitmap
    // of this attempt is removed so that the slot does not stay taken without a viewer.
    if (!IsWrittenFile(record.displayBitmapPath) ||
        (!record.dataPath.empty() && !IsWrittenFile(record.dataPath))) {
        RemoveOwnBitmap(record.displayBitmapPath);
        return Failed(ImportFailure::WorkFile, workFolderLine, kWorkFileBottom);
    }

    record.sourcePath = path;
    record.fileName = FileNameOf(path);
    if (!hooks.CreateViewer(record, image)) {
        RemoveOwnBitmap(record.displayBitmapPath);
        return Failed(ImportFailure::Viewer, "File: " + shortName, kViewerFailedBottom);
    }
    ImportResult r;
    r.ok = true;
    return r;
}

}  // namespace nivora
