#pragma once
// The file work of a command-line import, done while the splash page shows: the source is
// judged and decoded (display picture and samples) on a background thread before the settings
// are read and the work folder is cleared, and the work files are written under names of
// their own in the work folder (".preload_" + process id; the clean-up of "import_img_" files
// leaves them alone). The import itself still runs in its place, after them, with every check
// and message in its order; it takes the preloaded work only when it is what it would make
// itself (the same file, unchanged, and the same valid-bits settings, judged a success), and
// then only renames the files to the slot's names (or writes them from memory). In every
// other case the preload and its files are dropped and the import reads the file as usual.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "imagefile/image_preparation.h"
#include "imagefile/import.h"
#include "imagefile/imported_image.h"
#include "imagefile/work_files_in_background.h"
#include "platform/system/background_runner.h"

namespace nivora {

class ImportPreload {
  public:
    ImportPreload();
    ~ImportPreload();

    // Starts the preload of path with the settings it expects the import to use. workFolder:
    // where the files are written ahead; empty, or a folder that does not exist yet, for
    // none. Files of an earlier process left there (it ended before its import) are removed.
    void Start(const std::string& path, const ImportSettings& expected,
               const std::string& workFolder = {});

    // Take, then the work files of input: moved into place when they were written ahead,
    // else written from memory. Empty when the preload is not taken (see Take).
    // For an import it was not started for, with a writer set (WriteFilesLater): the file work
    // in memory, now, with *filesLater set; the import then makes its viewer from memory and
    // calls WriteLater. Empty, to write the files first as ever, when the memory could not be
    // had.
    std::optional<PreparationOutcome> Use(const PreparationInput& input, ImageRecord& record,
                                          ImportedImage& image, bool* filesLater = nullptr);

    // Imports the preload was not started for make their viewer before their work files,
    // which `writer` then writes. Null (as made): the files first.
    void WriteFilesLater(WorkFilesInBackground* writer) { writer_ = writer; }
    // Starts the writer on the work files of input that Use left for later, for record as the
    // viewer got it. They are made from the source again, not from the memory the viewer
    // took (it changes the picture); a source that no longer gives that record fails them.
    void WriteLater(const PreparationInput& input, const ImageRecord& record);

    // For an import of input.path with these settings: true, with record (work paths and slot
    // left as they were) and image filled, when the preload made exactly that. Waits for the
    // preload to finish. The preload is used up either way.
    bool Take(const PreparationInput& input, ImageRecord& record, ImportedImage& image);

    // Waits for the preload and drops what it made (an import that failed before it took it).
    void Clear();

  private:
    struct FileStamp {
        std::uint64_t size = 0;
        std::int64_t modified = 0;  // ns
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> StampOf(const std::string& path);

    system::ThreadRunner runner_;
    bool started_ = false;
    std::string path_;
    std::uint32_t validBits_ = 0;
    bool automatic_ = false;
    SampleAlignment alignment_ = SampleAlignment::High;
    std::optional<FileStamp> stamp_;
    // Written by the background work, read after it finished.
    PreparationOutcome outcome_;
    ImageRecord record_;
    ImportedImage image_;
    PreparationInput ahead_;     // the names of the files written ahead
    bool filesWritten_ = false;  // ... and whether they all were
    WorkFilesInBackground* writer_ = nullptr;
    std::optional<FileStamp> laterStamp_;  // the source as Use found it for WriteLater
    void RemoveAheadFiles();
};

}  // namespace nivora
