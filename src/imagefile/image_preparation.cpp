/*
 * PrepareImageFiles takes a path to a filled record in steps: the facts from the header, a TIFF's
 * sample file or copy, the display bitmap, and the size once more. PNG, PNM and raw files leave
 * this path after the facts and go through PrepareFrameFile. When memory is given, the samples and
 * the picture are kept as well, and a compressed TIFF is decoded once for both where possible.
 * Each step reads record fields set by the ones before it (fileKind, bitsPerSample, dataKind), so
 * their order is fixed, and a failed import can leave the record partly filled.
 */
#include "imagefile/image_preparation.h"

#include <algorithm>

#include "imagefile/bmp_format.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/file_output.h"
#include "imagefile/frame_import.h"
#include "imagefile/frame_source.h"
#include "imagefile/image_kind.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/sample_file.h"
#include "imagefile/text_helpers.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_pixels.h"
#include "imagefile/tiff_tags.h"
#include "imagefile/work_files_from_memory.h"

namespace nivora {
namespace {

PreparationOutcome Fail(ImportFailure failure) {
    PreparationOutcome o;
    o.failure = failure;
    return o;
}

// A writer that failed for want of its output is no fault of the image.
PreparationOutcome WriteFailed(int error) {
    PreparationOutcome o = Fail(ImportFailure::WorkFile);
    o.writeError = error;
    return o;
}

// Width and height from the headers; sides beyond the record's 16 bits are refused here,
// before anything is sized from them.
PreparationOutcome ReadSize(const std::string& path, ImageRecord& record) {
    // Both stay 0 for a BMP whose headers cannot be read; that is no failure at this point.
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    if (IsBmpKind(record.fileKind)) {
        BmpHeaders h;
        if (ReadBmpHeaders(path, h)) {
            // A negative width counts as 0. Cast directly it would become a huge unsigned number
            // and be reported as too large.
            width = h.info.biWidth < 0 ? 0 : static_cast<std::uint64_t>(h.info.biWidth);
            height = h.height;
        }
    } else {
        TiffInfo info;
        ReadTiffInfo(path, info);
        record.isColour = IsRgbTiff(info.photometric) ? 1 : 0;
        record.tiffBitsPerSample = record.isColour               ? info.bits[0]
                                   : IsMonochromeTiff(info.photometric) ? TiffMonoBits(info)
                                                                        : info.bits[3];
        width = info.width;
        height = info.height;
    }
    // Compared in 64 bits, before the casts: a side of 65,536 would otherwise be stored as 0.
    if (width > kMaxImageSide || height > kMaxImageSide) return Fail(ImportFailure::TooLarge);
    record.width = static_cast<std::uint16_t>(width);
    record.height = static_cast<std::uint16_t>(height);
    return {};
}

// NoMemory is the one outcome that does not settle the matter: PrepareTiffData goes on to the
// streaming path. Refused and NotWritten end the import.
enum class MemorySampleFile { Made, Refused, NotWritten, NoMemory };

// The sample file made from the samples read once into memory, which the viewer then keeps.
// (Only read when the sample file path is empty.) Refused for a source the sample file refuses,
// NotWritten (writeError set) for a file that could not be written; NoMemory (samples empty) when
// the buffer could not be had: the file is then streamed as without it.
MemorySampleFile WriteSampleFileFromMemory(const PreparationInput& input, bool automatic,
                                           std::uint32_t& validBits, PixelBuffer& samples,
                                           int& writeError, std::uint32_t& samplesOr) {
    auto file = FileSource::Open(input.path);
    SampleFilePlan plan;
    if (!file || !PlanSampleFile(*file, plan)) return MemorySampleFile::Refused;
    // The plan gives the number of samples, so a lack of memory shows before any of them is read.
    if (!TryResize(samples, plan.count)) {
        samples.clear();
        return MemorySampleFile::NoMemory;
    }
    if (!ReadSampleValues(*file, plan, automatic, validBits, samples, &samplesOr))
        return MemorySampleFile::Refused;
    // A failed write with no error number is put down to the source, one with a number to the
    // output; the caller words its message by that.
    if (!input.sampleFilePath.empty() &&
        !WriteSampleValues(input.sampleFilePath, samples, &writeError))
        return writeError != 0 ? MemorySampleFile::NotWritten : MemorySampleFile::Refused;
    return MemorySampleFile::Made;
}

// The depth decides the work file: 16 bits get a sample file, 8 and 12 bits a byte copy of the
// TIFF, and any other depth is refused with its number kept for the message.
PreparationOutcome PrepareTiffData(const PreparationInput& input, ImageRecord& record,
                                   ImportedImage* memory) {
    const std::uint32_t bits = record.bitsPerSample;
    if (bits == 16) {
        const bool low = input.alignment == SampleAlignment::Low;
        // Low-bit samples keep their values: the sample file is made as for 16 valid bits, and
        // the valid bits only tell the display, the bins and the axes.
        const bool automatic = input.automatic && !low;
        std::uint32_t validBits = low ? 16 : input.validBits;
        std::uint32_t samplesOr = 0;
        // Tells whether samplesOr comes from the data. While it is false no misfit can be judged,
        // as a 0 there would only mean that nothing was read.
        bool orKnown = true;
        // Starts as NoMemory so that a call without memory takes the same streaming path as one
        // whose buffer could not be had.
        MemorySampleFile made = MemorySampleFile::NoMemory;
        int error = 0;
        if (memory)
            made = WriteSampleFileFromMemory(input, automatic, validBits, memory->samples, error,
                                             samplesOr);
        if (made == MemorySampleFile::Refused) return Fail(ImportFailure::SampleFile);
        if (made == MemorySampleFile::NotWritten) return WriteFailed(error);
        if (made == MemorySampleFile::Made) {
            // Nothing more: the values are in memory and in the file.
        } else if (input.sampleFilePath.empty()) {
            // No sample file is wanted, so the source is only checked for being usable and its
            // valid bits are found, reading samples just where the settings need them.
            auto file = FileSource::Open(input.path);
            SampleFilePlan plan;
            if (!file || !PlanSampleFile(*file, plan)) return Fail(ImportFailure::SampleFile);
            // The valid bits the sample file would be made with, as WriteSampleFile picks them.
            orKnown = false;
            if (input.validBitsLater) {
                // The choice is put off, so 16 stands for the time being and the pixels are not
                // read.
                validBits = 16;
            } else if (low && input.automatic) {
                // The low-bit choice needs the OR of all samples, which costs a pass over the file
                // but also makes orKnown true.
                samplesOr = SampleFileValuesOr(*file, plan);
                orKnown = true;
            } else if (automatic) {
                validBits = DetectSampleFileValidBits(*file, plan);
            } else if (ValidBitsDivisor(validBits) == 1) {
                // As the divisor is 1, the values are left as they are, which is what 16 valid
                // bits describe. Low-bit data with a chosen number also ends up here and gets its
                // real number below.
                validBits = 16;
            }
        } else {
            if (!WriteSampleFile(input.path, input.sampleFilePath, automatic, validBits, &error,
                                 &samplesOr))
                return error != 0 ? WriteFailed(error) : Fail(ImportFailure::SampleFile);
        }
        // Until now validBits was the 16 the low-bit samples were made with. Here it becomes the
        // number to record: derived from the OR, 16 when that is unknown, or the user's choice if
        // it is one of those offered.
        if (low) {
            if (input.automatic) validBits = orKnown ? LowValidBitsFor(samplesOr) : 16;
            else validBits = IsValidBitsChoice(input.validBits) ? input.validBits : 16;
        }
        record.dataPath = input.sampleFilePath;
        record.bitsPerSample = 16;
        record.binData = 1;
        record.dataKind = kSampleFileData;
        record.validBits = validBits;
        record.sampleAlignment = input.alignment;
        PreparationOutcome o;
        // The automatic choice fits its data by its own rule; only a chosen reading can misfit.
        if (orKnown && !input.automatic)
            o.misfit = JudgeValidBits(samplesOr, validBits, input.alignment);
        return o;
    }
    if (bits == 8 || bits == 12) {
        // With an empty copy path nothing is copied and dataPath stays empty too; the rest of the
        // record is filled the same way.
        record.dataPath = input.tiffCopyPath;
        int error = 0;
        if (!input.tiffCopyPath.empty() && !CopyFileBytes(input.path, input.tiffCopyPath, &error))
            return error != 0 ? WriteFailed(error) : Fail(ImportFailure::OpenFailed);
        // The data kind is the TIFF's own kind, 2 or 3, which IsTiffCopyData recognises.
        record.dataKind = record.fileKind;
        record.binData = 0;
        record.validBits = bits;
        return {};
    }
    PreparationOutcome o = Fail(ImportFailure::TiffBits);
    o.bits = bits;
    return o;
}

// Done is final, whether o holds success or a failure. NotTaken makes the caller run Convert as if
// this had not been tried.
enum class FromSamples { Done, NotTaken };

// A compressed TIFF is decoded once: the samples the viewer keeps, and its picture made from
// them (the top 8 bits, as the conversion would have written them), instead of a second
// decode for the display bitmap. NotTaken for anything else, or when memory lacks room.
FromSamples ConvertFromSamples(const PreparationInput& input, ImageRecord& record,
                               ImportedImage& memory, PreparationOutcome& o) {
    if (!IsTiffKind(record.fileKind)) return FromSamples::NotTaken;
    auto file = FileSource::Open(input.path);
    TiffInfo info;
    if (!file || ReadTiffInfo(*file, info) != ReadStatus::Ok ||
        info.compression == tiff::kNoCompression)
        return FromSamples::NotTaken;
    const std::size_t count = PixelCount(record);
    // Clears what o still carries from PrepareTiffData; the caller has already put the misfit
    // aside.
    o = {};
    // The layout is judged first, so a TIFF that cannot be displayed is refused before its pixels
    // are decoded.
    o.conversion = JudgeTiffLayoutForDisplay(*file);
    // The samples of 16-bit data were already read by PrepareTiffData, so only 8- and 12-bit files
    // are decoded here.
    if (o.conversion == ConvertResult::Success && !IsSampleFileData(record.dataKind)) {
        if (!TryResize(memory.samples, count)) {
            memory.samples.clear();
            return FromSamples::NotTaken;
        }
        const ReadStatus read = record.isColour ? ReadTiffRgbPixels(*file, info, memory.samples)
                                                : ReadTiffMonoPixels(*file, info, memory.samples);
        o.conversion = ConvertResultOf(read);
    }
    if (o.conversion != ConvertResult::Success) {
        // A failed read may have filled part of the buffer, so nothing of it is kept.
        memory.samples.clear();
        o.failure = ImportFailure::Conversion;
        return FromSamples::Done;
    }
    // A 16-bit TIFF whose buffer could not be had arrives with empty samples; the count then
    // differs and the ordinary conversion takes over.
    if (memory.samples.size() != count || !FramePicture(record, memory.samples, memory.picture))
        return FromSamples::NotTaken;
    int error = 0;
    if (!input.displayBitmapPath.empty() &&
        !WriteDisplayImageFile(input.displayBitmapPath, memory.picture, &error))
        o = WriteFailed(error);
    return FromSamples::Done;
}

// Works in three ways: with a bitmap path the file is written, and the picture kept if asked for;
// without a path but with keep the picture is made in memory only; with neither the image is just
// judged.
PreparationOutcome Convert(const PreparationInput& input, ImageRecord& record, DisplayImage* keep) {
    PreparationOutcome o;
    int error = 0;
    if (IsTiffKind(record.fileKind)) {
        std::uint8_t isColour = record.isColour;
        // 0 stands for high-bit data here; otherwise the valid bits set by PrepareTiffData are
        // handed on, so that step has to come first.
        const std::uint32_t lowValidBits =
            record.sampleAlignment == SampleAlignment::Low ? record.validBits : 0;
        if (input.displayBitmapPath.empty()) {
            auto file = FileSource::Open(input.path);
            DisplayFacts facts;
            if (!file) o.conversion = ConvertResult::NotSupported;
            else if (keep) o.conversion = TiffToDisplayImage(*file, *keep, facts, lowValidBits);
            else o.conversion = JudgeTiffForDisplay(*file);
            // Judging alone fills no facts, so the colour already in the record then stands.
            if (keep) isColour = facts.isColour;
        } else {
            o.conversion = TiffToDisplayBitmap(input.path, input.displayBitmapPath, isColour, keep,
                                               &error, lowValidBits);
        }
        if (o.conversion == ConvertResult::Success) record.isColour = isColour;
    } else {
        std::uint8_t isColour = 0;
        std::uint32_t bitCount = 0;
        // A BMP has no sample file, so a value left from an earlier use of the record is cleared.
        record.binData = 0;
        if (input.displayBitmapPath.empty()) {
            auto file = FileSource::Open(input.path);
            DisplayFacts facts;
            if (!file) o.conversion = ConvertResult::NotSupported;
            else if (keep) o.conversion = BmpToDisplayImage(*file, *keep, facts);
            else o.conversion = DecodeBmpForDisplay(*file, nullptr, facts);
            isColour = facts.isColour;
            bitCount = facts.bitCount;
        } else {
            o.conversion = BmpToDisplayBitmap(input.path, input.displayBitmapPath, isColour,
                                              bitCount, keep, &error);
        }
        if (o.conversion == ConvertResult::Success) {
            record.isColour = isColour;
            record.bmpBitCount = bitCount;
        }
    }
    // Asked before the conversion result: when the output could not be written, the message must
    // speak of the work file and not of the image.
    if (error != 0) return WriteFailed(error);
    if (o.conversion != ConvertResult::Success) o.failure = ImportFailure::Conversion;
    return o;
}

// The samples of a BMP are its display bytes; those of an 8- or 12-bit TIFF are read from the
// source, which the TIFF copy equals byte for byte. A 16-bit TIFF's came with its sample file.
void KeepSamples(const PreparationInput& input, const ImageRecord& record, ImportedImage& memory) {
    if (IsBmpKind(record.fileKind)) {
        const DisplayImage& picture = memory.picture;
        const std::size_t count = PixelCount(record);
        // A plain copy is right only for top-down rows without padding. Five monochrome samples in
        // a stride of 8 would push each following row 3 bytes further off, so such a picture is
        // not used.
        const std::size_t rowSamples = std::size_t{record.width} * (record.isColour ? 3 : 1);
        if (!picture.HasBitmap() || picture.bottomUp || picture.stride != rowSamples ||
            !TryResize(memory.samples, count)) {
            // Empty samples are no failure of the import; they only mean that nothing was kept in
            // memory.
            memory.samples.clear();
            return;
        }
        std::copy_n(picture.bytes.data(), count, memory.samples.data());
    } else if (IsTiffCopyData(record.dataKind)) {
        if (AllocatePixelBuffer(record, memory.samples))
            LoadTiffPixels(input.path, record, memory.samples);
        else memory.samples.clear();
    }
    // After this the samples are either empty or exactly as many as the record calls for, also for
    // 16-bit data that came from PrepareTiffData.
    if (memory.samples.size() != PixelCount(record)) memory.samples.clear();
}

}  // namespace

PreparationOutcome ReadImageFacts(const std::string& path, ImageRecord& record,
                                  const RawFrameSpec* raw) {
    ImageKind kind = ImageKind::Unreadable;
    std::uint32_t bits = 8;
    // A raw description decides the kind by itself; the file's bytes are not looked at for a mark.
    if (raw) {
        record.fileKind = static_cast<std::uint32_t>(ImageKind::Raw);
        return ReadFrameFileFacts(path, raw, record);
    }
    if (!DetectImageKind(path, kind, bits)) {
        // Both cases return false from DetectImageKind, and the kind it set tells a file that did
        // not open from one that is no known image.
        return Fail(kind == ImageKind::Unreadable ? ImportFailure::OpenFailed
                                                  : ImportFailure::NotAnImage);
    }
    // For PNG and PNM this depth is provisional: ReadFrameFileFacts replaces it with the header's.
    record.bitsPerSample = bits;
    record.fileKind = static_cast<std::uint32_t>(kind);
    if (IsFrameFileKind(record.fileKind)) return ReadFrameFileFacts(path, nullptr, record);
    return ReadSize(path, record);
}

// The source path and the file name go into the record only once the work has succeeded;
// displayBitmapPath and displayRatio are set at the start and stay after a failure.
PreparationOutcome PrepareImageFiles(const PreparationInput& input, ImageRecord& record,
                                     ImportedImage* memory) {
    record.displayBitmapPath = input.displayBitmapPath;
    record.displayRatio = input.displayRatio;
    PreparationOutcome o = ReadImageFacts(input.path, record, input.raw ? &*input.raw : nullptr);
    if (!o.ok()) return o;
    if (IsFrameFileKind(record.fileKind)) {
        o = PrepareFrameFile(input, record, memory);
        if (!o.ok()) return o;
        record.sourcePath = input.path;
        if (input.raw) record.rawFrame = RawSpecText(*input.raw);
        record.fileName = FileNameOf(input.path);
        return o;
    }
    ValidBitsMisfit misfit = ValidBitsMisfit::None;
    if (IsTiffKind(record.fileKind)) {
        o = PrepareTiffData(input, record, memory);
        if (!o.ok()) return o;
        // Put aside because the steps below give o new contents; it is restored once they have
        // succeeded.
        misfit = o.misfit;
    }
    const FromSamples fromSamples =
        memory ? ConvertFromSamples(input, record, *memory, o) : FromSamples::NotTaken;
    // Also reached when ConvertFromSamples gave up halfway; o is replaced as a whole, so nothing
    // of that attempt remains in it.
    if (fromSamples == FromSamples::NotTaken) o = Convert(input, record, memory ? &memory->picture : nullptr);
    if (!o.ok()) return o;
    // Sets the size from the headers again and, for a TIFF, isColour from its photometric value,
    // so this is the colour that stays in the record.
    o = ReadSize(input.path, record);
    if (!o.ok()) return o;
    o.misfit = misfit;
    // Comes after ReadSize because the buffers are sized from the record. Samples decoded by
    // ConvertFromSamples are already in place and are not read twice.
    if (memory && fromSamples == FromSamples::NotTaken) KeepSamples(input, record, *memory);
    record.sourcePath = input.path;
    record.fileName = FileNameOf(input.path);
    return o;
}

// Each message uses only the field that was set along with its failure: bits, conversion,
// writeError or reason. TooLarge has no case of its own and leaves the switch by default.
ErrorLines PreparationFailureLines(const PreparationOutcome& outcome,
                                   const std::string& shortName) {
    switch (outcome.failure) {
        case ImportFailure::OpenFailed: return OpenFailureLines(shortName);
        case ImportFailure::NotAnImage: return UnsupportedFileLines(shortName);
        case ImportFailure::TiffBits: return TiffBitsLines(outcome.bits);
        case ImportFailure::SampleFile: return SampleFileFailureLines(shortName);
        case ImportFailure::Conversion: return ConversionFailureLines(outcome.conversion);
        case ImportFailure::WorkFile: return WorkFileFailureLines(outcome.writeError);
        case ImportFailure::FrameFile: return {"File: " + shortName, outcome.reason};
        default: break;
    }
    // Sides beyond 65,535 pixels.
    return ConversionFailureLines(ConvertResult::NotSupported);
}

}  // namespace nivora
