/*
 * Turns a command's image options and a file path into imported samples, and repeats a command's
 * work over the pages of a multi-page file. The options are parsed first; Import then judges the
 * file and fills record_, either with work files in a private folder or, when streamed, with what
 * is needed to read the source again. LoadPixels and ForEachRows hand out the samples afterwards,
 * so both need an Import that succeeded. The samples of a page after the first are held in memory
 * and take precedence in both. The destructor removes the folder, so the work files last as long
 * as the object.
 */
#include "cli/cli_image.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "cli/cli_args.h"
#include "imagefile/conversion_messages.h"
#include "imagefile/frame_source.h"
#include "imagefile/image_kind.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/source_pixels.h"
#include "imagefile/text_helpers.h"
#include "imagefile/tiff_page_stack.h"
#include "platform/system/replacing_file.h"

namespace nivora::cli {
namespace {

// An unset and an empty TMPDIR both mean /tmp. The result is empty when the folder cannot be made,
// which Import tests for.
std::string MakePrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/nivora-cli.XXXXXX";
    // mkdtemp replaces the six X in the string's own buffer, so pattern holds the real folder name
    // afterwards. The folder is open to its owner only.
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

// On false the options may be partly filled, so the caller has to give up and not use them.
bool TakeImageOptions(Args& args, ImageOptions& options) {
    options.lowBits = TakeFlag(args, "--low-bits");
    std::optional<std::string> rawText;
    TakeValue(args, "--raw", rawText);
    if (rawText) {
        options.raw = ParseRawSpec(*rawText);
        if (!options.raw) return false;
    }
    std::optional<std::string> text;
    TakeValue(args, "--valid-bits", text);
    // An absent --valid-bits leaves validBits empty, which Import takes as the automatic choice.
    if (!text) return true;
    std::uint32_t bits = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), bits);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 with end at
    // the x; comparing end with the end of the text refuses it.
    if (ec != std::errc() || end != text->data() + text->size()) return false;
    if (bits != 8 && bits != 10 && bits != 12 && bits != 14 && bits != 16) return false;
    options.validBits = bits;
    return true;
}

bool TakePages(Args& args, ImageOptions& options) {
    std::optional<std::string> page, pages;
    TakeValue(args, "--page", page);
    TakeValue(args, "--pages", pages);
    if (page && pages) return false;
    if (pages) {
        if (*pages != "all") return false;
        options.allPages = true;
    }
    if (page) {
        std::size_t n = 0;
        const auto [end, ec] = std::from_chars(page->data(), page->data() + page->size(), n);
        // Page 0 is refused here because ReadPage later subtracts 1 from an unsigned number.
        if (ec != std::errc() || end != page->data() + page->size() || n == 0) return false;
        options.page = n;
    }
    return true;
}

// The result is at least 1, even for a file that cannot be opened. The page loops therefore run
// once for such a file, and the import inside gets to report why it is refused.
std::size_t PageCountOf(const std::string& path, const ImageOptions& options) {
    if (options.raw) {
        // The frames a raw file holds; one that holds none is refused by its import.
        const std::unique_ptr<FileSource> file = FileSource::Open(path);
        FrameFacts facts;
        return file && ReadRawFacts(file->Size(), *options.raw, facts).ok() ? facts.frames : 1;
    }
    const std::unique_ptr<TiffPageStack> stack = TiffPageStack::Open(path, ImageRecord{});
    return stack && stack->FrameCount() > 1 ? stack->FrameCount() : 1;
}

std::string PageLine(const ImageOptions& options) {
    return options.page ? "page=" + std::to_string(*options.page) + "\n" : std::string();
}

// Both fields are set only inside the page loops below, which fill in page and leave allPages
// true; with --page alone the user's name is kept. Page 3 of "out/scan.tif" gives
// "out/scan_page3.tif". In "out.d/scan" the last dot comes before the last slash, so it belongs to
// the folder and the suffix goes to the end: "out.d/scan_page3".
std::string PagedPath(const std::string& path, const ImageOptions& options) {
    if (!options.page || !options.allPages) return path;
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const std::size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                               ? path.size()
                               : dot;
    return path.substr(0, at) + "_page" + std::to_string(*options.page) + path.substr(at);
}

int WorstOverPages(const std::string& path, const ImageOptions& options,
                   system::FunctionRef<int(const ImageOptions&)> one) {
    if (!options.allPages) return one(options);
    int code = kExitOk;
    const std::size_t pages = PageCountOf(path, options);
    for (std::size_t p = 1; p <= pages; ++p) {
        ImageOptions page = options;
        page.page = p;
        // A failed page does not end the loop. Exit codes grow with severity, so the maximum is
        // the worst one.
        code = std::max(code, one(page));
    }
    return code;
}

FileResult ForEachPage(const std::string& path, const ImageOptions& options,
                       system::FunctionRef<FileResult(const ImageOptions&)> one) {
    if (!options.allPages) return one(options);
    FileResult all;
    const std::size_t pages = PageCountOf(path, options);
    for (std::size_t p = 1; p <= pages; ++p) {
        ImageOptions page = options;
        page.page = p;
        const FileResult r = one(page);
        all.code = std::max(all.code, r.code);
        all.out += r.out;
        all.err += r.err;
        // The line feed goes between objects and not after the last, since the printing in
        // RunForEachFile adds that one.
        all.json += (all.json.empty() ? "" : "\n") + r.json;
    }
    return all;
}

// folder_ is empty for a streamed import, which made none. Files the user named lie outside the
// folder and stay. The error_code form keeps a failed removal from throwing out of the destructor.
ImportedImage::~ImportedImage() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

// Runs in four steps: choose where the output goes, translate the options into input, let
// PrepareImageFiles judge the file, then read the page asked for if there is one. The results are
// kept in members for the reading methods.
bool ImportedImage::Import(const std::string& path, const ImageOptions& options,
                           const ImportOutputs& outputs, std::string* err) {
    const auto report = [&](const std::string& text) {
        if (err) *err += text;
        else std::fputs(text.c_str(), stderr);
    };
    streamed_ = outputs.pixelsFromSource;
    if (!streamed_) {
        folder_ = MakePrivateFolder();
        if (folder_.empty()) {
            report("nivora-cli: cannot create a work folder\n");
            return false;
        }
    }
    PreparationInput input;
    input.path = path;
    if (outputs.wantDisplayBitmap && !streamed_)
        input.displayBitmapPath =
            outputs.displayBitmap.empty() ? folder_ + "/import_img_00.bmp" : outputs.displayBitmap;
    // The TIFF copy goes to the private folder in any case; the sample file may be one the user
    // named.
    if (outputs.wantDataFile && !streamed_) {
        input.tiffCopyPath = folder_ + "/import_img_00.tiff";
        input.sampleFilePath =
            outputs.sampleFile.empty() ? folder_ + "/import_img_00.bin" : outputs.sampleFile;
    }
    input.automatic = !options.validBits.has_value();
    input.validBits = options.validBits.value_or(16);
    input.alignment = options.lowBits ? SampleAlignment::Low : SampleAlignment::High;
    // A chosen upper-bit reading is applied to the counts too, which then tell whether it
    // drops set bits; low-bit samples are counted as they are anyway.
    const bool chosenUpper = !input.automatic && !options.lowBits && input.validBits < 16;
    // Every page is reduced by the first page's valid bits, as in the viewer: they are found
    // before any page is read.
    input.validBitsLater = streamed_ && outputs.validBitsLater &&
                           (input.automatic || chosenUpper) && !options.page;
    chosenValidBits_ = options.validBits;
    input.raw = options.raw;

    record_ = ImageRecord{};
    // A streamed frame file keeps the samples its reader decoded to judge it: decoding a PNG
    // is most of the work, and the rows would decode it again. Its header says the kind.
    bool frameFile = false;
    // If the header cannot be read, frameFile stays false and the refusal is left to
    // PrepareImageFiles, which reports the reason.
    if (streamed_) {
        ImageRecord head;
        frameFile = ReadImageFacts(path, head, options.raw ? &*options.raw : nullptr).ok() &&
                    IsFrameFileKind(head.fileKind);
    }
    // The namespace is needed: inside this method the plain name means the cli class, which is
    // another type.
    nivora::ImportedImage held;
    const PreparationOutcome outcome =
        PrepareImageFiles(input, record_, frameFile ? &held : nullptr);
    // ForEachRows tells by whether this is empty if it can use held samples or must read the
    // source.
    heldSamples_ = std::move(held.samples);
    input_ = input;
    // Nonzero only when a work file failed, so ImportIntoUserFile can tell a failed write from a
    // refused image.
    writeError_ = outcome.failure == ImportFailure::WorkFile ? outcome.writeError : 0;
    // A frame file's valid bits were chosen from its samples, which its reader had whole.
    validBitsPending_ = outcome.ok() && input.validBitsLater &&
                        IsSampleFileData(record_.dataKind) && !IsFrameFileKind(record_.fileKind);
    misfit_ = outcome.misfit;
    if (outcome.ok()) {
        if (misfit_ != ValidBitsMisfit::None) report(MisfitWarning(misfit_, record_.validBits));
        return !options.page || ReadPage(*options.page, path, err);
    }
    const ErrorLines lines = PreparationFailureLines(
        outcome, ShortenForDisplay(kImportMessageNameWidth, FileNameOf(path)));
    report(lines.top + "\n" + lines.bottom + "\n");
    return false;
}

// With 12 upper bits of a 16-bit word the lowest 4 are dropped, so 0x0FFF would lose its last F.
// With 12 low bits the largest value is 4095, and 0x1000 already has a bit above them.
std::string MisfitWarning(ValidBitsMisfit misfit, std::uint32_t validBits) {
    const std::string n = std::to_string(validBits);
    switch (misfit) {
        case ValidBitsMisfit::UpperDiscardsSetBits:
            return "nivora-cli: warning: the upper " + n +
                   " valid bits drop set low bits of this image (is it data in the low bits? "
                   "--low-bits)\n";
        case ValidBitsMisfit::LowBitsOverflow:
            return "nivora-cli: warning: this image has set bits above its low " + n +
                   " valid bits\n";
        default: return {};
    }
}

bool ImportedImage::ReadPage(std::size_t page, const std::string& path, std::string* err) {
    const auto report = [&](const std::string& text) {
        if (err) *err += text;
        else std::fputs(text.c_str(), stderr);
    };
    // The viewer's source of the file's frames: a TIFF's pages or a raw file's frames.
    std::unique_ptr<FrameSource> stack = OpenFrameSource(record_);
    // A file without a stack counts as one page. Any page above 1 that passes the next check
    // therefore has a non-null stack to read from.
    const std::size_t pages = stack ? std::max<std::size_t>(stack->FrameCount(), 1) : 1;
    if (page > pages) {
        report("nivora-cli: " + FileNameOf(path) + " has " + std::to_string(pages) +
               (pages == 1 ? " page\n" : " pages\n"));
        return false;
    }
    if (page == 1) return true;  // the first page is the import's own
    PixelBuffer samples;
    // Pages count from 1 and frames from 0: page 3 is frame 2.
    const ReadStatus read = stack->ReadFrame(page - 1, samples);
    if (read != ReadStatus::Ok) {
        const ErrorLines lines = ConversionFailureLines(ConvertResultOf(read));
        report("Page " + std::to_string(page) + ": " + lines.top + "\n" + lines.bottom + "\n");
        return false;
    }
    // Set only after a complete read; from here on LoadPixels and ForEachRows deliver this page
    // and not the first.
    pageSamples_ = std::move(samples);
    return true;
}

bool ImportedImage::LoadPixels(PixelBuffer& buffer) const {
    if (pageSamples_) {
        // The buffer is sized from record_, which describes the first page. That fits because the
        // pages of a stack share its size, depth and kind.
        if (!AllocatePixelBuffer(record_, buffer)) return false;
        std::copy(pageSamples_->begin(), pageSamples_->end(), buffer.begin());
        return true;
    }
    // Comes after the page case, so a streamed import can still load a later page, which is in
    // memory. Otherwise streaming left no work files to load from.
    if (streamed_ || !AllocatePixelBuffer(record_, buffer)) return false;
    // Qualified to reach the free function; the plain name would find this method.
    nivora::LoadPixels(record_, buffer);
    return true;
}

// Tries the sources in order: the chosen page, the samples kept from judging, then the source file
// itself, read again with the input_ of the import.
bool ImportedImage::ForEachRows(std::uint32_t rowBegin, std::uint32_t rowEnd,
                                SampleRowsVisit visit) const {
    // A page read for --page, or a frame file's samples decoded to judge it: in memory already.
    if (pageSamples_) return ForEachHeldRows(record_, *pageSamples_, rowBegin, rowEnd, visit);
    if (!streamed_) return false;
    if (!heldSamples_.empty())
        return ForEachHeldRows(record_, heldSamples_, rowBegin, rowEnd, visit);
    return ForEachSourceRows(input_, record_, rowBegin, rowEnd, visit);
}

bool ImportIntoUserFile(ImportedImage& image, const std::string& path, const ImageOptions& options,
                        const ImportOutputs& outputs, const std::string& out) {
    // The import's messages are collected and not printed at once, because WriteError decides
    // afterwards whether they or the line naming out is shown.
    std::string err;
    if (!image.Import(path, options, outputs, &err)) {
        std::fputs(image.WriteError() != 0 ? CannotWriteText(out, image.WriteError()).c_str()
                                           : err.c_str(),
                   stderr);
        return false;
    }
    ::chmod(out.c_str(), system::UserFileMode());
    return true;
}

bool LoadPixelsOrReport(const ImportedImage& image, PixelBuffer& buffer) {
    if (image.LoadPixels(buffer)) return true;
    std::fprintf(stderr, "nivora-cli: not enough memory for the image\n");
    return false;
}

}  // namespace nivora::cli
