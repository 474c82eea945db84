/*
 * Cuts a region out of a viewer's samples and takes it through to a saved file. SaveRegionImage
 * drives the run: it builds the name and the job, asks for a path through the hooks, then writes,
 * reports and stores the folder. Region edges are inclusive throughout, so an extent is the
 * difference of its edges plus one.
 */
#include "viewer/region_save.h"
#include "imagefile/image_kind.h"

namespace nivora {

std::string RegionBaseName(const std::string& fileName) {
    // The test runs before the decrement, so the body sees the last index down to 1 and an empty
    // name ends at once. "a.b.tif" gives "a.b".
    for (std::size_t i = fileName.size(); i-- > 1;)
        if (fileName[i] == '.') return fileName.substr(0, i);
    return {};
}

std::string RegionExtension(const ImageRecord& record) {
    return IsBmpKind(record.fileKind) ? "bmp" : "tif";  // frame files are saved as TIFF
}

std::string RegionDefaultFileName(const ImageRecord& record, const Region& region) {
    // Keeps only the low 16 bits of a coordinate, so 65536 would be written as 0.
    auto low = [](std::int32_t v) { return std::to_string(static_cast<std::uint16_t>(v)); };
    return RegionBaseName(record.fileName) + "_" + low(region.left) + "." + low(region.top) + "_" +
           low(region.right) + "." + low(region.bottom) + "." + RegionExtension(record);
}

std::vector<std::uint16_t> CopyRegionSamples(const PixelBuffer& pixels, const ImageRecord& record,
                                             const Region& region) {
    const std::size_t planes = record.isColour == 1 ? 3 : 1;
    const std::size_t width = record.width;
    // Signs and edge order are checked first, because the casts to size_t would turn a negative
    // edge into a huge number. The size test covers a buffer shorter than the record claims.
    if (region.left < 0 || region.top < 0 || region.right < region.left ||
        region.bottom < region.top || std::size_t(region.right) >= width ||
        std::size_t(region.bottom) >= record.height ||
        pixels.size() < width * record.height * planes)
        return {};
    std::vector<std::uint16_t> out;
    const std::size_t columns = std::size_t(region.right - region.left + 1);
    out.reserve(columns * std::size_t(region.bottom - region.top + 1) * planes);
    for (std::int32_t row = region.top; row <= region.bottom; ++row) {
        // Planes are interleaved per pixel: with width 100, row 2, left 5 and colour, the row's
        // copy starts at sample (200 + 5) * 3 = 615.
        const auto first = pixels.begin() + (row * width + region.left) * planes;
        out.insert(out.end(), first, first + columns * planes);
    }
    return out;
}

RegionSaveJob MakeRegionSaveJob(const PixelBuffer& pixels, const ImageRecord& record,
                                const Region& region) {
    RegionSaveJob job;
    // Frame files keep their depth in a TIFF region, as a TIFF does.
    const bool tiff = IsTiffKind(record.fileKind) || IsFrameFileKind(record.fileKind);
    job.data.samples = CopyRegionSamples(pixels, record, region);
    // Columns 10 to 19 give a width of 10.
    job.data.width = static_cast<std::uint16_t>(region.right - region.left + 1);
    job.data.height = static_cast<std::uint16_t>(region.bottom - region.top + 1);
    job.data.isColour = record.isColour;
    job.data.asTiff = tiff ? 1 : 0;
    job.header.width = job.data.width;
    job.header.height = job.data.height;
    job.header.isColour = record.isColour;
    // Low-bit samples are saved as they are, not scaled to the top bits: the region reads back
    // as the camera wrote it.
    const bool low = record.sampleAlignment == SampleAlignment::Low;
    // With 12 valid bits a TIFF job gets 12, or 16 when the samples are low-aligned; sources that
    // are neither TIFF nor frame files get 8.
    job.header.bitsPerSample = tiff ? (low ? 16 : record.validBits) : 8;
    return job;
}

RegionSaveResult SaveRegionImage(const PixelBuffer& pixels, const ImageRecord& record,
                                 const Region& region, bool regionOn, const std::string& pathSave,
                                 RegionSaveHooks& hooks) {
    if (!regionOn) return RegionSaveResult::RegionOff;
    const std::string name = RegionDefaultFileName(record, region);
    // Built before the user is asked, so a region without samples ends the run with no dialog
    // shown.
    RegionSaveJob job = MakeRegionSaveJob(pixels, record, region);
    // A region that the buffer cannot supply (samples failed to load) has nothing to save.
    if (job.data.samples.empty()) return RegionSaveResult::WriteFailed;
    std::string chosenPath, chosenFolder;
    if (!hooks.AskSavePath(kRegionSaveFilter, RegionExtension(record), pathSave + name, chosenPath,
                           chosenFolder))
        return RegionSaveResult::Cancelled;
    if (!hooks.SaveImage(job, chosenPath)) return RegionSaveResult::WriteFailed;
    hooks.ShowSaved(kRegionSavedMessage);
    // Reached only after a successful write: a cancelled or failed save leaves the stored folder
    // as it was.
    hooks.StoreSavePath(chosenFolder + "/");
    return RegionSaveResult::Saved;
}

}  // namespace nivora
