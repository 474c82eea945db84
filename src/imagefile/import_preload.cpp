/*
 * Decodes one image on a background thread and hands the result to an import that asks for the
 * same file with the same settings. Start notes the request and the file's stamp before it
 * launches the runner; Use waits, lets Take compare the request, then renames the files written
 * ahead or writes them from memory. When no preload is pending and a writer is set, Use works in
 * memory and WriteLater makes the files afterwards. The background closure shares its result
 * members without a lock, so they are read only after runner_.Wait().
 */
#include "imagefile/import_preload.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "imagefile/image_kind.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/work_files_from_memory.h"

namespace nivora {

ImportPreload::ImportPreload() = default;

// The background closure holds this, so the object must outlive it: Clear waits before the members
// go.
ImportPreload::~ImportPreload() { Clear(); }

std::optional<ImportPreload::FileStamp> ImportPreload::StampOf(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts; a folder or device gives no stamp.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Whole seconds are scaled to nanoseconds: 2 s and 5 ns become 2,000,000,005.
    return FileStamp{static_cast<std::uint64_t>(st.st_size),
                     std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

namespace {

constexpr const char* kAheadPrefix = ".preload_";

// Files written ahead by processes that ended before their import; this process holds the
// single-instance lock, so no other one is writing them.
void RemoveStaleAheadFiles(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start: ".preload_12.bmp" matches,
        // "a.preload_12" does not.
        if (name.rfind(kAheadPrefix, 0) == 0 && entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace

// Can be called repeatedly: a file already renamed or removed is simply not found, and the error
// code keeps that from throwing.
void ImportPreload::RemoveAheadFiles() {
    std::error_code ec;
    for (const std::string* p :
         {&ahead_.displayBitmapPath, &ahead_.tiffCopyPath, &ahead_.sampleFilePath})
        if (!p->empty()) std::filesystem::remove(*p, ec);
    filesWritten_ = false;
}

void ImportPreload::Start(const std::string& path, const ImportSettings& expected,
                          const std::string& workFolder) {
    // Must come first: a run still going reads the members set below.
    Clear();
    stamp_ = StampOf(path);
    // started_ is still false from Clear, so Take will refuse.
    if (!stamp_) return;  // the import reports what is wrong with it
    path_ = path;
    validBits_ = SettingInteger(expected.validBits);
    automatic_ = expected.autoBit == "ON";
    alignment_ = LowBitsChoice(expected);
    ahead_ = PreparationInput{};
    std::error_code ec;
    if (!workFolder.empty() && std::filesystem::is_directory(workFolder, ec)) {
        const std::string base =
            workFolder + "/" + kAheadPrefix + std::to_string(static_cast<long>(::getpid()));
        // Set only when the folder is usable, so an empty ahead_.path below means that nothing is
        // written ahead.
        ahead_.path = path;
        ahead_.displayBitmapPath = base + ".bmp";
        ahead_.tiffCopyPath = base + ".tiff";
        ahead_.sampleFilePath = base + ".bin";
    }
    const std::string folder = ahead_.path.empty() ? std::string{} : workFolder;
    started_ = true;
    runner_.Start([this, folder] {
        PreparationInput input;
        input.path = path_;
        input.validBits = validBits_;
        input.automatic = automatic_;
        input.alignment = alignment_;
        record_ = ImageRecord{};
        outcome_ = PrepareImageFiles(input, record_, &image_);
        // A failure stays in outcome_, where Take finds it and refuses the preload.
        if (folder.empty() || !outcome_.ok()) return;
        // Before the writing, because this run's own files carry the same prefix and would be
        // removed too.
        RemoveStaleAheadFiles(folder);
        // A copy, so that record_ stays as the decoding left it.
        ImageRecord written = record_;
        filesWritten_ = WriteWorkFilesFromMemory(ahead_, written, image_).ok();
        if (!filesWritten_) RemoveAheadFiles();
    });
}

void ImportPreload::Clear() {
    // Waits before touching image_ and filesWritten_, which the closure writes.
    runner_.Wait();
    started_ = false;
    image_ = ImportedImage{};
    RemoveAheadFiles();
}

namespace {

bool IsWrittenFile(const std::string& path) {
    std::error_code ec;
    // On an error file_size returns the largest value, which passes the > 0 test; hence the check
    // of ec last.
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 &&
           !ec;
}

// What the viewer was made from, as the work files written later must give it again.
bool SameImage(const ImageRecord& a, const ImageRecord& b) {
    return a.fileKind == b.fileKind && a.dataKind == b.dataKind && a.width == b.width &&
           a.height == b.height && a.isColour == b.isColour && a.validBits == b.validBits &&
           a.bmpBitCount == b.bmpBitCount && a.tiffBitsPerSample == b.tiffBitsPerSample &&
           a.dataPath == b.dataPath && a.displayBitmapPath == b.displayBitmapPath;
}

}  // namespace

std::optional<PreparationOutcome> ImportPreload::Use(const PreparationInput& input,
                                                     ImageRecord& record, ImportedImage& image,
                                                     bool* filesLater) {
    if (!started_ && writer_ && filesLater) {
        PreparationInput inMemory = input;
        inMemory.displayBitmapPath.clear();
        inMemory.tiffCopyPath.clear();
        inMemory.sampleFilePath.clear();
        // Stamped before the file is read, so a change during decoding shows as a different stamp
        // in WriteLater.
        laterStamp_ = StampOf(input.path);
        // Worked on as a copy: the caller's record stays untouched if the memory result is turned
        // down.
        ImageRecord made = record;
        const PreparationOutcome outcome = PrepareImageFiles(inMemory, made, &image);
        // Refused as writing the files would refuse it: the import reports it.
        if (!outcome.ok()) return outcome;
        // The viewer reads from the work files whatever memory could not hold, and a picture
        // not as it shows it (a grey BMP's three channels): the files first for those.
        const DisplayImage& picture = image.picture;
        // For a 640 x 480 colour image this asks for three channels and 921,600 samples.
        if (!laterStamp_ || !picture.HasBitmap() || picture.width != made.width ||
            picture.height != made.height || picture.channels != (made.isColour ? 3u : 1u) ||
            image.samples.size() != PixelCount(made)) {
            image = ImportedImage{};
            return std::nullopt;
        }
        SetWorkPaths(input, made);
        record = made;
        *filesLater = true;
        return outcome;
    }
    runner_.Wait();
    // Read before Take, which clears filesWritten_ when it refuses.
    const bool written = filesWritten_;
    const ValidBitsMisfit misfit = outcome_.misfit;
    if (!Take(input, record, image)) return std::nullopt;
    SetWorkPaths(input, record);
    // Renamed within the work folder: the slot's files appear whole, at once.
    bool moved = written;
    // The file written ahead that matches record.dataPath; when empty, only the display bitmap is
    // moved.
    const std::string& data = DataPathFor(ahead_, record.dataKind);
    if (moved && !data.empty()) moved = std::rename(data.c_str(), record.dataPath.c_str()) == 0;
    if (moved)
        moved =
            std::rename(ahead_.displayBitmapPath.c_str(), record.displayBitmapPath.c_str()) == 0;
    // Clears what was not moved, such as the display bitmap after a failed rename.
    RemoveAheadFiles();
    PreparationOutcome o = moved ? PreparationOutcome{} : WriteWorkFilesFromMemory(input, record, image);
    // The outcome here is a fresh one, so the misfit found while decoding is carried over.
    if (o.ok()) o.misfit = misfit;
    return o;
}

bool ImportPreload::Take(const PreparationInput& input, ImageRecord& record, ImportedImage& image) {
    if (!started_) return false;
    runner_.Wait();
    started_ = false;
    // Moved out before the checks, so a refused preload does not keep its memory.
    ImportedImage made = std::move(image_);
    image_ = ImportedImage{};
    // The picture and, for a TIFF, the samples are what the work files are written from.
    const bool usable = outcome_.ok() && made.picture.HasBitmap() &&
                        (IsBmpKind(record_.fileKind) || !made.samples.empty());
    // A source that has vanished gives an empty stamp, which differs from the one Start stored.
    if (!usable || input.path != path_ || input.validBits != validBits_ ||
        input.automatic != automatic_ || input.alignment != alignment_ || StampOf(input.path) != stamp_) {
        RemoveAheadFiles();
        return false;
    }
    // record_ began as a blank record, so its slot is not the import's.
    const std::uint8_t slot = record.slot;
    record = record_;
    record.slot = slot;
    image = std::move(made);
    return true;
}

void ImportPreload::WriteLater(const PreparationInput& input, const ImageRecord& record) {
    if (!writer_) return;
    // The closure works on copies, the stamp included, so a later Use cannot change what it
    // compares with.
    writer_->Start(record.slot, {input.displayBitmapPath, input.tiffCopyPath, input.sampleFilePath},
                   [input, record, stamp = laterStamp_] {
                       ImageRecord written;
                       written.slot = record.slot;
                       written.displayBitmapPath = input.displayBitmapPath;
                       PreparationOutcome outcome = PrepareImageFiles(input, written);
                       if (outcome.failure == ImportFailure::WorkFile) return outcome;
                       // The stamp is taken again after the files are made, so a source altered
                       // meanwhile is caught as well.
                       const bool same =
                           outcome.ok() && StampOf(input.path) == stamp &&
                           SameImage(written, record) && IsWrittenFile(written.displayBitmapPath) &&
                           (written.dataPath.empty() || IsWrittenFile(written.dataPath));
                       if (same) return outcome;
                       // Other failures, and a source that changed, are reported as WorkFile,
                       // whatever PrepareImageFiles called them.
                       PreparationOutcome changed;
                       changed.failure = ImportFailure::WorkFile;
                       return changed;
                   });
}

}  // namespace nivora
