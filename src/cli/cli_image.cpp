#include "cli/cli_image.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "imagefile/image_kind.h"
#include "imagefile/pixel_loading.h"
#include "imagefile/source_pixels.h"
#include "imagefile/text_helpers.h"
#include "platform/system/replacing_file.h"

namespace nivora::cli {
namespace {

std::string MakePrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/nivora-cli.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

bool TakeOption(Args& args, const std::string& name, std::optional<std::string>& value) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return true;
    if (it + 1 == args.end()) return false;
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

bool TakeValidBits(Args& args, ImageOptions& options) {
    std::optional<std::string> rawText;
    if (!TakeOption(args, "--raw", rawText)) return false;
    if (rawText) {
        options.raw = ParseRawSpec(*rawText);
        if (!options.raw) return false;
    }
    std::optional<std::string> text;
    if (!TakeOption(args, "--valid-bits", text)) return false;
    if (!text) return true;
    std::uint32_t bits = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), bits);
    if (ec != std::errc() || end != text->data() + text->size()) return false;
    if (bits != 8 && bits != 10 && bits != 12 && bits != 14 && bits != 16) return false;
    options.validBits = bits;
    return true;
}

ImportedImage::~ImportedImage() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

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
    if (outputs.wantDataFile && !streamed_) {
        input.tiffCopyPath = folder_ + "/import_img_00.tiff";
        input.sampleFilePath =
            outputs.sampleFile.empty() ? folder_ + "/import_img_00.bin" : outputs.sampleFile;
    }
    input.automatic = !options.validBits.has_value();
    input.validBits = options.validBits.value_or(16);
    input.validBitsLater = streamed_ && input.automatic && outputs.validBitsLater;
    input.raw = options.raw;

    record_ = ImageRecord{};
    const PreparationOutcome outcome = PrepareImageFiles(input, record_);
    input_ = input;
    writeError_ = outcome.failure == ImportFailure::WorkFile ? outcome.writeError : 0;
    // A frame file's valid bits were chosen from its samples, which its reader had whole.
    validBitsPending_ = outcome.ok() && input.validBitsLater &&
                        IsSampleFileData(record_.dataKind) && !IsFrameFileKind(record_.fileKind);
    if (outcome.ok()) return true;
    const ErrorLines lines = PreparationFailureLines(
        outcome, ShortenForDisplay(kImportMessageNameWidth, FileNameOf(path)));
    report(lines.top + "\n" + lines.bottom + "\n");
    return false;
}

bool ImportedImage::LoadPixels(PixelBuffer& buffer) const {
    if (streamed_ || !AllocatePixelBuffer(record_, buffer)) return false;
    nivora::LoadPixels(record_, buffer);
    return true;
}

bool ImportedImage::ForEachRows(std::uint32_t rowBegin, std::uint32_t rowEnd,
                                SampleRowsVisit visit) const {
    return streamed_ && ForEachSourceRows(input_, record_, rowBegin, rowEnd, visit);
}

bool ImportIntoUserFile(ImportedImage& image, const std::string& path, const ImageOptions& options,
                        const ImportOutputs& outputs, const std::string& out) {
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
