/*
 * Writes an image's work files from a picture and samples already held in memory.
 * WriteWorkFilesFromMemory first sets the record's paths, then writes the data file its kind calls
 * for, then the display bitmap, and stops at the first failure. The bitmap is either copied from
 * the source or built by WriteDisplayImageFile, which fills blocks of rows on parallel lanes.
 */
#include "imagefile/work_files_from_memory.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "imagefile/bmp_writer.h"
#include "imagefile/file_output.h"
#include "imagefile/image_kind.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_file.h"
#include "platform/system/parallel_work.h"

namespace nivora {

bool WriteDisplayImageFile(const std::string& path, const DisplayImage& image, int* writeError) {
    // Returns without touching *writeError, which keeps the caller's value.
    if (!image.HasBitmap() || image.bottomUp) return false;
    Bmp24FileWriter writer(path);
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    const auto failed = [&] {
        if (writeError) *writeError = writer.WriteError();
        return false;
    };
    if (!writer.Begin(width, height)) return failed();
    constexpr std::uint32_t kRowsPerBlock = 64;
    // Rounded up so the last block takes the rest: 130 rows give 3 blocks of 64, 64 and 2 rows.
    const std::size_t blocks = (height + kRowsPerBlock - 1) / kRowsPerBlock;
    std::atomic<bool> ok{true};
    system::ParallelForEach(
        blocks, system::kMemoryBoundLanes, [&](std::size_t b, std::size_t lane) {
            const auto first = static_cast<std::uint32_t>(b * kRowsPerBlock);
            const std::uint32_t count = std::min(kRowsPerBlock, height - first);
            const RowBlock block = writer.Reserve(first, count, lane);
            if (block.first == nullptr) {
                ok = false;
                return;
            }
            for (std::uint32_t r = 0; r < count; ++r) {
                const std::uint8_t* in = image.bytes.data() + (first + r) * image.stride;
                std::uint8_t* out = block.Row(r);
                if (image.channels == 3) {
                    std::memcpy(out, in, 3 * std::size_t{width});
                } else {
                    for (std::uint32_t x = 0; x < width; ++x)
                        out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x];
                }
            }
            if (!writer.Commit(lane)) ok = false;
        });
    // Finish runs even after a failed block, since it stands first in the condition.
    if (!writer.Finish() || !ok) return failed();
    return true;
}

const std::string& DataPathFor(const PreparationInput& input, std::uint32_t dataKind) {
    // Static because the function returns a reference that must outlive the call; the other
    // results live as long as input.
    static const std::string kNone;
    if (IsSampleFileData(dataKind)) return input.sampleFilePath;
    if (IsTiffCopyData(dataKind)) return input.tiffCopyPath;
    return kNone;
}

// record.dataKind must be set beforehand, as it picks the data path.
void SetWorkPaths(const PreparationInput& input, ImageRecord& record) {
    record.displayBitmapPath = input.displayBitmapPath;
    record.displayRatio = input.displayRatio;
    record.dataPath = DataPathFor(input, record.dataKind);
}

PreparationOutcome WriteWorkFilesFromMemory(const PreparationInput& input, ImageRecord& record,
                                            const ImportedImage& memory) {
    PreparationOutcome failed;
    failed.failure = ImportFailure::WorkFile;
    // The writes below take their targets from the record, so its paths come first; they stay set
    // on failure.
    SetWorkPaths(input, record);
    if (IsSampleFileData(record.dataKind)) {
        // The count is compared first, so a mismatch writes no file and leaves writeError at its
        // default.
        if (memory.samples.size() != PixelCount(record) ||
            !WriteSampleValues(record.dataPath, memory.samples, &failed.writeError))
            return failed;
    } else if (IsTiffCopyData(record.dataKind)) {
        if (!CopyFileBytes(input.path, record.dataPath, &failed.writeError)) return failed;
    }
    const bool copy = IsBmpKind(record.fileKind) && record.bmpBitCount == 24;
    if (copy ? !CopyFileBytes(input.path, record.displayBitmapPath, &failed.writeError)
             : !WriteDisplayImageFile(record.displayBitmapPath, memory.picture, &failed.writeError))
        return failed;
    return {};
}

}  // namespace nivora
