#include "imagefile/import_preload.h"

#include <sys/stat.h>

#include "imagefile/image_kind.h"

namespace nivora {

ImportPreload::ImportPreload() = default;

ImportPreload::~ImportPreload() { runner_.Wait(); }

std::optional<ImportPreload::FileStamp> ImportPreload::StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(st.st_size),
                     std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

void ImportPreload::Start(const std::string& path, const ImportSettings& expected) {
    runner_.Wait();
    started_ = false;
    stamp_ = StampOf(path);
    if (!stamp_) return;  // the import reports what is wrong with it
    path_ = path;
    validBits_ = SettingInteger(expected.validBits);
    automatic_ = expected.autoBit == "ON";
    started_ = true;
    runner_.Start([this] {
        PreparationInput input;
        input.path = path_;
        input.validBits = validBits_;
        input.automatic = automatic_;
        record_ = ImageRecord{};
        outcome_ = PrepareImageFiles(input, record_, &image_);
    });
}

void ImportPreload::Clear() {
    runner_.Wait();
    started_ = false;
    image_ = ImportedImage{};
}

bool ImportPreload::Take(const PreparationInput& input, ImageRecord& record, ImportedImage& image) {
    if (!started_) return false;
    runner_.Wait();
    started_ = false;
    ImportedImage made = std::move(image_);
    image_ = ImportedImage{};
    // The picture and, for a TIFF, the samples are what the work files are written from.
    const bool usable = outcome_.ok() && made.picture.HasBitmap() &&
                        (IsBmpKind(record_.fileKind) || !made.samples.empty());
    if (!usable || input.path != path_ || input.validBits != validBits_ ||
        input.automatic != automatic_ || StampOf(input.path) != stamp_)
        return false;
    const std::uint8_t slot = record.slot;
    record = record_;
    record.slot = slot;
    image = std::move(made);
    return true;
}

}  // namespace nivora
