/*
 * Decodes a PNG, PNM or raw frame and derives from it the valid bits, the display picture and the
 * sample values. DecodeToSampleValues holds the shared path, and its order matters: a grey palette
 * is reduced to one channel, the valid bits are judged on the file's values, the picture is made
 * from those same values, and only then are high-bit samples divided. PrepareFrameFile writes the
 * results and fills the record, while LoadFrameFileSamples takes the same path without a picture.
 * ReadFrameFileFacts stands apart and decodes no pixels.
 */
#include "imagefile/frame_import.h"

#include <algorithm>

#include "imagefile/byte_source.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/display_rows.h"
#include "imagefile/image_kind.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/png_reader.h"
#include "imagefile/pnm_reader.h"
#include "imagefile/sample_alignment.h"
#include "imagefile/sample_file.h"
#include "imagefile/work_files_from_memory.h"

namespace nivora {
namespace {

// PNG and PNM headers fit in this; the decoders then read the whole file.
constexpr std::size_t kHeadBytes = 64 * 1024;

// The reason is looked at first because FrameRefused sets InvalidFile beside it; going by the
// result first would lose the text.
PreparationOutcome Failed(const FrameStatus& status) {
    PreparationOutcome o;
    if (!status.reason.empty()) {
        o.failure = ImportFailure::FrameFile;
        o.reason = status.reason;
    } else {
        o.failure = ImportFailure::Conversion;
        o.conversion = status.result;
    }
    return o;
}

// Reads the file from its start, but no more than limit bytes: a longer file is cut there and
// still gives true. False means no memory or a short read.
bool ReadWhole(const ByteSource& file, std::size_t limit, HeapArray<std::uint8_t>& bytes) {
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), limit));
    if (!bytes.Allocate(size)) return false;
    return file.ReadAt(0, bytes.span()) == size;
}

// The defaults are the answer for 8-bit samples, which ChooseValidBits returns unchanged.
struct Valid {
    std::uint32_t bits = 8;
    SampleAlignment alignment = SampleAlignment::High;
    ValidBitsMisfit misfit = ValidBitsMisfit::None;
};

// A file that states its valid bits is read by them; a 16-bit PNG that does not is read as a
// 16-bit TIFF is, by the valid-bits settings.
Valid ChooseValidBits(const PreparationInput& input, const FrameFacts& f,
                      const PixelBuffer& samples) {
    Valid v;
    if (f.bits == 8) return v;
    if (f.statedValidBits != 0) {
        v.bits = f.statedValidBits;
        v.alignment = f.lowBits ? SampleAlignment::Low : SampleAlignment::High;
        return v;
    }
    // The OR of the samples shows which bits are in use at all: 0x0100 and 0x0023 give 0x0123,
    // whose highest bit is that of the largest sample.
    std::uint32_t all = 0;
    for (std::uint16_t s : samples) all |= s;
    v.alignment = input.alignment;
    if (v.alignment == SampleAlignment::Low) {
        // A chosen number that is not one of the offered choices falls back to 16, which leaves
        // the whole sample valid.
        v.bits = input.automatic ? LowValidBitsFor(all)
                                 : (IsValidBitsChoice(input.validBits) ? input.validBits : 16);
    } else {
        v.bits = input.automatic ? DetectValidBits(samples) : input.validBits;
        // With a divisor of 1 the samples are later left undivided, so 16 is what describes them.
        if (ValidBitsDivisor(v.bits) == 1) v.bits = 16;
    }
    // The misfit is judged on the file's own values, before DecodeToSampleValues divides them.
    if (!input.automatic) v.misfit = JudgeValidBits(all, v.bits, v.alignment);
    return v;
}

// The display values: 8-bit samples as they are, high-bit data its top byte, low-bit data the
// top 8 of its valid bits.
DisplayImage MakePicture(const FrameFacts& f, std::uint32_t channels, const Valid& v,
                         const PixelBuffer& samples) {
    DisplayImage image;
    image.width = static_cast<std::int32_t>(f.width);
    image.height = static_cast<std::int32_t>(f.height);
    image.channels = channels;
    // Rows follow each other without padding (5 colour pixels take 15 bytes), so a sample and its
    // display byte have the same index in the loops below.
    image.stride = std::size_t{f.width} * channels;
    image.bottomUp = false;
    image.bytes.resize(samples.size());
    const std::uint16_t* in = samples.data();
    std::uint8_t* out = image.bytes.data();
    if (f.bits == 8) {
        // The samples sit in 16-bit words but are 0..255, so narrowing them to bytes loses
        // nothing.
        std::copy(in, in + samples.size(), out);
    } else if (v.alignment == SampleAlignment::Low) {
        const std::uint32_t shift = LowBitsDisplayShift(v.bits);
        for (std::size_t i = 0; i < samples.size(); ++i) out[i] = LowBitsDisplayValue(in[i], shift);
    } else {
        // High-bit data has its valid bits at the top, so the top byte serves for any number of
        // them: 0xABC0 shows as 0xAB.
        for (std::size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<std::uint8_t>(in[i] >> 8);
    }
    return image;
}

// A palette whose used entries are all grey is monochrome: one sample a pixel, the blue.
bool KeepColour(const FrameFacts& f, PixelBuffer& samples) {
    // Beyond answering the question, this may shrink samples to a third, so it has to run before
    // anything is sized from them.
    if (f.channels != 3) return false;
    if (!f.colourFromPixels) return true;
    const std::size_t pixels = samples.size() / 3;
    for (std::size_t i = 0; i < pixels; ++i) {
        if (samples[3 * i] != samples[3 * i + 1] || samples[3 * i] != samples[3 * i + 2])
            return true;
    }
    // Done in place from the front: the write index i never passes the read index 3 * i. Two
    // pixels 7 7 7 and 9 9 9 become 7 9.
    for (std::size_t i = 0; i < pixels; ++i) samples[i] = samples[3 * i];
    samples.resize(pixels);
    samples.shrink_to_fit();
    return false;
}

// When status is not ok, the other fields still have their defaults and say nothing of the file.
struct Prepared {
    FrameStatus status;
    FrameFacts facts;
    bool colour = false;
    Valid valid;
};

// The frame's samples as the sample file holds them.
Prepared DecodeToSampleValues(const PreparationInput& input, std::uint32_t fileKind,
                              PixelBuffer& samples, DisplayImage* picture) {
    Prepared p;
    DecodedFrame frame;
    p.status = DecodeFrameFile(input.path, fileKind, input.raw ? &*input.raw : nullptr, frame);
    if (!p.status.ok()) return p;
    p.facts = frame.facts;
    // Moved, not copied, so a large frame is not held twice. A failed decode returns before this
    // and leaves the caller's samples as they were.
    samples = std::move(frame.samples);
    p.colour = KeepColour(p.facts, samples);
    p.valid = ChooseValidBits(input, p.facts, samples);
    if (picture) *picture = MakePicture(p.facts, p.colour ? 3 : 1, p.valid, samples);
    // Only high-bit data is scaled down to its value: with 12 valid bits the divisor is 16, and
    // 0xABC0 becomes 0x0ABC. The picture has to be finished by now, as it takes the top byte of
    // the undivided sample. Low-bit samples already are their values.
    if (p.facts.bits == 16 && p.valid.alignment == SampleAlignment::High) {
        const std::uint32_t divisor = ValidBitsDivisor(p.valid.bits);
        if (divisor != 1)
            for (std::uint16_t& s : samples) s = static_cast<std::uint16_t>(s / divisor);
    }
    return p;
}

}  // namespace

// Without a raw description the caller must have set record.fileKind: PNG goes to its own reader,
// and any other kind is read as PNM.
PreparationOutcome ReadFrameFileFacts(const std::string& path, const RawFrameSpec* raw,
                                      ImageRecord& record) {
    auto file = FileSource::Open(path);
    if (!file) {
        PreparationOutcome o;
        o.failure = ImportFailure::OpenFailed;
        return o;
    }
    FrameFacts facts;
    FrameStatus status;
    if (raw) {
        // A raw frame is checked by the file's size against the given description; none of its
        // bytes are read here.
        status = ReadRawFacts(file->Size(), *raw, facts);
    } else {
        HeapArray<std::uint8_t> head;
        if (!ReadWhole(*file, kHeadBytes, head)) status = FrameFailed(ConvertResult::InvalidFile);
        else if (record.fileKind == static_cast<std::uint32_t>(ImageKind::Png))
            status = ReadPngFacts(head.span(), facts);
        else status = ReadPnmFacts(head.span(), facts);
    }
    if (!status.ok()) {
        // Sides past the record's 16 bits are the size failure every kind has.
        if (status.reason.empty() && status.result == ConvertResult::NotSupported &&
            (facts.width > kMaxImageSide || facts.height > kMaxImageSide)) {
            PreparationOutcome o;
            o.failure = ImportFailure::TooLarge;
            return o;
        }
        return Failed(status);
    }
    // The casts keep only the low 16 bits, so the sides must be within 65,535 by now: 70,000 would
    // be stored as 4,464.
    record.width = static_cast<std::uint16_t>(facts.width);
    record.height = static_cast<std::uint16_t>(facts.height);
    // A palette counts as monochrome for now, since only its pixels can tell; PrepareFrameFile
    // sets the final answer after decoding.
    record.isColour = facts.channels == 3 && !facts.colourFromPixels ? 1 : 0;
    record.bitsPerSample = facts.bits;
    return {};
}

FrameStatus DecodeFrameFile(const std::string& path, std::uint32_t fileKind,
                            const RawFrameSpec* raw, DecodedFrame& frame) {
    auto file = FileSource::Open(path);
    if (!file) return FrameFailed(ConvertResult::NotSupported);
    if (fileKind == static_cast<std::uint32_t>(ImageKind::Raw)) {
        if (!raw) return FrameFailed(ConvertResult::NotSupported);
        // Frame 0: of a raw file with several frames, the import takes the first.
        return DecodeRawFrame(*file, *raw, 0, frame);
    }
    if (fileKind == static_cast<std::uint32_t>(ImageKind::Png)) return DecodePng(*file, frame);
    HeapArray<std::uint8_t> bytes;
    // Asked before ReadWhole, which would cut a larger file at the limit and report success,
    // leaving the decoder with part of the data.
    if (file->Size() > AllocationLimitBytes()) return FrameFailed(ConvertResult::NotSupported);
    if (!ReadWhole(*file, AllocationLimitBytes(), bytes))
        return FrameFailed(ConvertResult::InvalidFile);
    if (fileKind == static_cast<std::uint32_t>(ImageKind::Pnm)) return DecodePnm(bytes.span(), frame);
    return FrameFailed(ConvertResult::NotSupported);
}

// The record is filled only after both work files are written, and memory is filled last, so a
// failure here leaves both as they came in.
PreparationOutcome PrepareFrameFile(const PreparationInput& input, ImageRecord& record,
                                    ImportedImage* memory) {
    PixelBuffer samples;
    DisplayImage picture;
    // Only judged: no picture is shown or written, so none is made.
    const bool wantPicture = memory != nullptr || !input.displayBitmapPath.empty();
    const Prepared p =
        DecodeToSampleValues(input, record.fileKind, samples, wantPicture ? &picture : nullptr);
    if (!p.status.ok()) return Failed(p.status);
    PreparationOutcome o;
    o.misfit = p.valid.misfit;
    if (!input.displayBitmapPath.empty() &&
        !WriteDisplayImageFile(input.displayBitmapPath, picture, &o.writeError)) {
        o.failure = ImportFailure::WorkFile;
        return o;
    }
    if (!input.sampleFilePath.empty() &&
        !WriteSampleValues(input.sampleFilePath, samples, &o.writeError)) {
        o.failure = ImportFailure::WorkFile;
        return o;
    }
    record.width = static_cast<std::uint16_t>(p.facts.width);
    record.height = static_cast<std::uint16_t>(p.facts.height);
    // Replaces the header's answer with that of the pixels: a palette may have turned out colour,
    // or grey.
    record.isColour = p.colour ? 1 : 0;
    record.bitsPerSample = p.facts.bits;
    // Zeroed because these two fields belong to the other kinds; a record used before must not
    // keep their values.
    record.tiffBitsPerSample = 0;
    record.bmpBitCount = 0;
    record.binData = p.facts.bits == 16 ? 1 : 0;
    record.validBits = p.valid.bits;
    record.sampleAlignment = p.valid.alignment;
    record.dataKind = kSampleFileData;
    record.dataPath = input.sampleFilePath;
    if (memory) {
        // The moves empty the local buffers, so they come after the writers that read from them.
        memory->picture = std::move(picture);
        memory->samples = std::move(samples);
    }
    return o;
}

// The file may have changed since the record was made, so its size and its number of samples must
// still match. The count also catches a palette that has gone from grey to colour. A false result
// may leave samples filled.
bool LoadFrameFileSamples(const PreparationInput& input, const ImageRecord& record,
                          PixelBuffer& samples) {
    const Prepared p = DecodeToSampleValues(input, record.fileKind, samples, nullptr);
    return p.status.ok() && p.facts.width == record.width && p.facts.height == record.height &&
           samples.size() == PixelCount(record);
}

}  // namespace nivora
