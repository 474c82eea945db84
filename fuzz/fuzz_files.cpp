/*
 * Each input is written to disk, turned into a display bitmap and loaded back into a pixel buffer
 * through a record filled in by hand. Both routes stop at the first step that refuses the input;
 * results only decide whether to go on and are not compared with anything. The work files have
 * fixed names in one folder shared by the whole process, so each input overwrites the last and two
 * calls must not run at once.
 */
#include "fuzz_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "imagefile/display_bitmap.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_file.h"
#include "imagefile/tiff_format.h"

namespace nivora::fuzz {
namespace {

class Folder {
  public:
    Folder() {
        const char* tmp = std::getenv("TMPDIR");
        // The memory-backed folder wins where it exists; an unset or empty TMPDIR falls through to
        // /tmp.
        const std::string base = std::filesystem::is_directory("/dev/shm")
                                     ? "/dev/shm"
                                     : (tmp != nullptr && *tmp != '\0' ? tmp : "/tmp");
        std::string pattern = base + "/nivora-fuzz.XXXXXX";
        // mkdtemp replaces the six X's in place, hence the writable data(). On failure root_ stays
        // empty, which is what Ok() tests.
        if (::mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    }
    ~Folder() {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    std::string Path(const char* name) const { return root_ + "/" + name; }
    bool Ok() const { return !root_.empty(); }

  private:
    std::string root_;
};

// Made on the first call and removed at normal exit; a run that aborts leaves it behind.
const Folder& TheFolder() {
    static const Folder folder;
    return folder;
}

bool WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    // An empty input is a valid empty file, so it skips fwrite and its possibly null pointer.
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose comes first in the expression so that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

void Load(const ImageRecord& record) {
    PixelBuffer buffer;
    if (AllocatePixelBuffer(record, buffer)) LoadPixels(record, buffer);
}

}  // namespace

void RunBmpFiles(const std::uint8_t* data, std::size_t size) {
    const Folder& folder = TheFolder();
    const std::string in = folder.Path("in.bmp");
    if (!folder.Ok() || !WriteInput(in, data, size)) return;
    ImageRecord record;
    record.fileKind = 1;
    record.displayBitmapPath = folder.Path("display.bmp");
    std::uint32_t bitCount = 0;
    if (BmpToDisplayBitmap(in, record.displayBitmapPath, record.isColour, bitCount) !=
        ConvertResult::Success)
        return;
    // The record still lacks its size, so the input is decoded again without a sink just to obtain
    // width and height, which must be set before Load.
    auto source = FileSource::Open(in);
    DisplayFacts facts;
    if (!source || DecodeBmpForDisplay(*source, nullptr, facts) != ConvertResult::Success) return;
    record.width = static_cast<std::uint16_t>(facts.width);
    record.height = static_cast<std::uint16_t>(facts.height);
    Load(record);
}

void RunTiffFiles(const std::uint8_t* data, std::size_t size) {
    const Folder& folder = TheFolder();
    const std::string in = folder.Path("in.tif");
    if (!folder.Ok() || !WriteInput(in, data, size)) return;
    std::uint32_t validBits = 16;
    // A refusal here does not end the route: the pixels are then loaded from the TIFF itself.
    const bool sampleFile = WriteSampleFile(in, folder.Path("samples.bin"), true, validBits);
    ImageRecord record;
    if (TiffToDisplayBitmap(in, folder.Path("display.bmp"), record.isColour) !=
        ConvertResult::Success)
        return;
    TiffInfo info;
    if (ReadTiffInfo(in, info) != ReadStatus::Ok) return;
    record.fileKind = info.bigEndian ? 3 : 2;
    record.width = static_cast<std::uint16_t>(info.width);
    record.height = static_cast<std::uint16_t>(info.height);
    record.validBits = validBits;
    if (sampleFile) {
        record.dataKind = 4;
        record.dataPath = folder.Path("samples.bin");
    } else {
        record.dataKind = record.fileKind;
        record.dataPath = in;
    }
    Load(record);
}

}  // namespace nivora::fuzz
