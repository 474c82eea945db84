/*
 * Fills a viewer's sample buffer, either with samples the import kept or from the record's work
 * files. TakePixels decides between the two, and LoadPixels picks the reader. The record sets the
 * expected size throughout. Read failures are not reported: samples that were not read keep their
 * earlier value.
 */
#include "imagefile/pixel_loading.h"

#include <algorithm>
#include <vector>

#include "imagefile/bmp_loaders.h"
#include "imagefile/byte_order.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/image_kind.h"
#include "imagefile/pixel_plan.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_pixels.h"

namespace nivora {

// Does not check the buffer's size itself: it must already hold PixelCount(record) samples, as
// LoadPixels makes sure.
void LoadTiffPixels(const std::string& path, const ImageRecord& record, PixelBuffer& buffer) {
    auto file = FileSource::Open(path);
    if (!file) return;
    TiffInfo info;
    if (ReadTiffInfo(*file, info) != ReadStatus::Ok) return;
    // The record, not the file, says how big the buffer is.
    if (info.width != record.width || info.height != record.height) return;
    if (record.isColour) {
        ReadTiffRgbPixels(*file, info, buffer);
    } else {
        ReadTiffMonoPixels(*file, info, buffer);
    }
}

namespace {

void LoadSampleFile(const ImageRecord& record, PixelBuffer& buffer) {
    auto file = FileSource::Open(record.dataPath);
    if (!file) return;
    const std::size_t count = PixelCount(record);
    // Small images get a small block: 100 x 100 mono needs 20,000 bytes. A full block holds
    // 2,097,152 samples.
    std::vector<std::uint8_t> bytes(std::min<std::size_t>(kBlockBytes, 2 * count));
    for (std::size_t first = 0; first < count;) {
        const std::size_t n = std::min(bytes.size() / 2, count - first);
        const std::size_t got = file->ReadAt(2 * std::uint64_t{first}, {bytes.data(), 2 * n});
        // An odd last byte is dropped: 7 bytes give 3 samples.
        const std::size_t whole = got / 2;
        for (std::size_t i = 0; i < whole; ++i) buffer[first + i] = LoadLe16(bytes.data() + 2 * i);
        if (whole < n) break;  // short file: the rest stays as it was
        first += n;
    }
}

}  // namespace

std::size_t PixelCount(const ImageRecord& record) {
    // Widened before multiplying: 65,535 x 65,535 x 3 is 12,884,508,675, too large for 32 bits.
    return std::size_t{record.width} * record.height * (record.isColour ? 3 : 1);
}

bool AllocatePixelBuffer(const ImageRecord& record, PixelBuffer& buffer) {
    return TryResize(buffer, PixelCount(record));
}

void TakePixels(const ImageRecord& record, PixelBuffer& kept, PixelBuffer& buffer) {
    // The size must match exactly; 10,000 mono samples are refused for a colour record that needs
    // 30,000.
    if (!kept.empty() && kept.size() == PixelCount(record)) {
        buffer = std::move(kept);
        return;
    }
    // Swapping releases the memory, where clear() would keep the capacity and hold both buffers at
    // once.
    PixelBuffer().swap(kept);
    if (AllocatePixelBuffer(record, buffer)) LoadPixels(record, buffer);
    else buffer.clear();  // the tick does no pixel work on a buffer it cannot index
}

void LoadPixels(const ImageRecord& record, PixelBuffer& buffer) {
    if (buffer.size() < PixelCount(record) || PixelCount(record) == 0) return;
    // The file kind is tested first: a BMP's samples come from the display bitmap, whatever
    // dataKind says.
    if (IsBmpKind(record.fileKind)) {
        if (record.isColour) {
            LoadBmpColour(record.displayBitmapPath, buffer, record.width, record.height);
        } else {
            LoadBmpMono(record.displayBitmapPath, buffer, record.width, record.height);
        }
    } else if (IsTiffCopyData(record.dataKind)) {
        LoadTiffPixels(record.dataPath, record, buffer);
    } else if (IsSampleFileData(record.dataKind)) {
        LoadSampleFile(record, buffer);
    }
}

}  // namespace nivora
