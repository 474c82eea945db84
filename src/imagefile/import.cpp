#include "imagefile/import.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "imagefile/conversion_messages.h"
#include "imagefile/image_kind.h"
#include "imagefile/image_preparation.h"
#include "imagefile/import_preload.h"
#include "imagefile/text_helpers.h"
#include "imagefile/work_files_from_memory.h"

namespace nivora {
namespace {

// The work file names of a slot; kept here because the slot helpers live above this layer.
std::string SlotWorkFile(const std::string& folder, int slot, const char* extension) {
    std::string name = "import_img_0";
    name += static_cast<char>('0' + slot);
    return folder + "/" + name + extension;
}

bool IsWrittenFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 &&
           !ec;
}

// The work files of the slot an import writes into. Unless the viewer took them, they go
// again on every way out: a partial sample file would keep a full disk full, and a display
// bitmap marks a slot as taken. The slot has no viewer, so nothing else uses these names;
// a folder of such a name is not ours to remove.
class SlotWorkFiles {
  public:
    explicit SlotWorkFiles(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    ~SlotWorkFiles() {
        if (kept_) return;
        std::error_code ec;
        for (const std::string& path : paths_) {
            if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
                std::filesystem::remove(path, ec);
        }
    }
    SlotWorkFiles(const SlotWorkFiles&) = delete;
    SlotWorkFiles& operator=(const SlotWorkFiles&) = delete;
    void Keep() { kept_ = true; }

  private:
    std::vector<std::string> paths_;
    bool kept_ = false;
};

ImportResult Failed(ImportFailure failure, std::string top = {}, std::string bottom = {},
                    std::string middle = {}) {
    ImportResult r;
    r.failure = failure;
    r.top = std::move(top);
    r.middle = std::move(middle);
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

// The folder is shortened so that the whole line stays as wide as a file name's line.
ImportResult WorkFileFailed(const std::string& workFolder, int error) {
    const int folderWidth =
        kImportMessageNameWidth - static_cast<int>(std::string_view(kWorkFileTopPrefix).size());
    return Failed(ImportFailure::WorkFile,
                  kWorkFileTopPrefix + ShortenForDisplay(folderWidth, workFolder), kWorkFileBottom,
                  SystemReason(error));
}

std::uint32_t SettingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    std::uint32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    (void)ptr;
    return ec == std::errc() ? value : 0;
}

SampleAlignment LowBitsChoice(const ImportSettings& settings) {
    return settings.lowBits == "ON" ? SampleAlignment::Low : SampleAlignment::High;
}

ImportResult ImportImage(const std::string& path, const ImportSettings& settings,
                         const std::string& workFolder, ImportHooks& hooks, ImageRecord& record,
                         ImportPreload* preload) {
    record = ImageRecord{};
    if (path.empty()) return Failed(ImportFailure::EmptyPath);

    const std::string shortName = ShortenForDisplay(kImportMessageNameWidth, FileNameOf(path));
    if (CodePointCount(path) > kImportPathLimit) {
        return Failed(ImportFailure::PathTooLong, "File: " + shortName, kPathTooLongBottom);
    }

    const int slot = hooks.FindFreeSlot(workFolder);
    if (slot < 0 || slot > 7) {
        const ErrorLines lines = TooManyImagesLines();
        return Failed(ImportFailure::NoFreeSlot, lines.top, lines.bottom);
    }
    record.slot = static_cast<std::uint8_t>(slot);
    record.displayBitmapPath = SlotWorkFile(workFolder, slot, ".bmp");

    const PreparationOutcome facts =
        ReadImageFacts(path, record, settings.raw ? &*settings.raw : nullptr);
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
    input.alignment = LowBitsChoice(settings);
    input.raw = settings.raw;

    SlotWorkFiles workFiles({input.displayBitmapPath, input.tiffCopyPath, input.sampleFilePath});
    ImageRecord prepared;
    prepared.slot = record.slot;
    ImportedImage image;
    bool filesLater = false;  // the viewer first, from memory; its work files after it
    const std::optional<PreparationOutcome> ahead =
        preload ? preload->Use(input, prepared, image, &filesLater) : std::nullopt;
    const PreparationOutcome outcome = ahead ? *ahead : PrepareImageFiles(input, prepared, &image);
    if (outcome.failure == ImportFailure::WorkFile)
        return WorkFileFailed(workFolder, outcome.writeError);
    if (!outcome.ok()) return Failed(outcome, shortName);
    record = prepared;

    // Every writer reports its failures; an empty file here would still leave the viewer
    // without its picture.
    if (!filesLater && (!IsWrittenFile(record.displayBitmapPath) ||
                        (!record.dataPath.empty() && !IsWrittenFile(record.dataPath)))) {
        return WorkFileFailed(workFolder, 0);
    }

    if (!hooks.CreateViewer(record, image)) {
        return Failed(ImportFailure::Viewer, "File: " + shortName, kViewerFailedBottom);
    }
    if (filesLater) preload->WriteLater(input, record);
    workFiles.Keep();
    ImportResult r;
    r.ok = true;
    r.misfit = outcome.misfit;
    return r;
}

}  // namespace nivora
