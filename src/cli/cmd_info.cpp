// info FILE... [--files-from LIST] [--valid-bits N] [--low-bits] [--json] [--page N | --pages
// all]: the facts the import would put in the record, by name.
#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_files.h"
#include "cli/cli_image.h"
#include "cli/cli_json.h"
#include "imagefile/image_kind.h"

namespace nivora::cli {
namespace {

// BMP and TIFF go through their own predicates before the switch because a TIFF has more than one
// enumerator; which byte order it has is told apart in the byte_order fact. A kind without a case
// here still gets a name, "other".
std::string FileKindName(const ImageRecord& r) {
    if (IsBmpKind(r.fileKind)) return "bmp";
    if (IsTiffKind(r.fileKind)) return "tiff";
    switch (static_cast<ImageKind>(r.fileKind)) {
        case ImageKind::Png: return "png";
        case ImageKind::Pnm: return "pnm";
        case ImageKind::Raw: return "raw";
        default: return "other";
    }
}

// The data kind decides first, so a BMP source reads "display-bitmap" only when its data is
// neither a sample file nor a TIFF copy.
std::string DataKindName(const ImageRecord& r) {
    if (IsSampleFileData(r.dataKind)) return "sample-file";
    if (IsTiffCopyData(r.dataKind)) return "tiff-copy";
    return IsBmpKind(r.fileKind) ? "display-bitmap" : "other";
}

// "mono16", "rgb8": the channels and the bits each sample has in the file.
std::string SamplesName(const ImageRecord& r) {
    return (r.isColour ? "rgb" : "mono") + std::to_string(r.bitsPerSample);
}

// Builds the plain text and the JSON side by side, taking the named facts for both from one table.
// A refused import leaves the text empty and closes the JSON early with the error.
FileResult InfoOf(const std::string& path, const ImageOptions& options) {
    FileResult result;
    JsonObject json;
    json.Text("file", path);
    if (options.page) json.Number("page", *options.page);
    ImportedImage image;
    // Judged only: the record is the same, without writing the work files.
    if (!image.Import(path, options, {{}, {}, false, false}, &result.err)) {
        // Import has already put its reason in result.err; the JSON error object keeps the file,
        // and the page if one is set, so a reader can tell which input was refused.
        result.code = kExitRefused;
        result.json = json.Text("error", ErrorText(result.err)).Close();
        return result;
    }
    const ImageRecord& r = image.record();
    const bool tiff = IsTiffKind(r.fileKind);
    const bool bmp = IsBmpKind(r.fileKind);
    // Values are held as text so that one table serves both outputs; number decides whether the
    // JSON shows 640 or "640".
    struct Fact {
        const char* name;
        std::string text;  // empty: not a fact of this file
        bool number;
    };
    const Fact facts[] = {
        {"file_kind", FileKindName(r), false},
        {"byte_order",
         !tiff ? ""
         : r.fileKind == static_cast<std::uint32_t>(ImageKind::TiffBigEndian) ? "big-endian"
                                                                               : "little-endian",
         false},
        {"data_kind", DataKindName(r), false},
        {"width", std::to_string(r.width), true},
        {"height", std::to_string(r.height), true},
        {"samples", SamplesName(r), false},
        {"bmp_bit_count", bmp ? std::to_string(r.bmpBitCount) : "", true},
        {"valid_bits", bmp ? "" : std::to_string(r.validBits), true},
        {"valid_bits_place",
         IsSampleFileData(r.dataKind)
             ? (r.sampleAlignment == SampleAlignment::Low ? "lower" : "upper")
             : "",
         false},
    };
    for (const Fact& f : facts) {
        // Must come before std::stoull, which throws on empty text: for a TIFF, bmp_bit_count is
        // marked as a number yet has no text.
        if (f.text.empty()) continue;
        result.out += std::string(f.name) + "=" + f.text + "\n";
        if (f.number) json.Number(f.name, std::stoull(f.text));
        else json.Text(f.name, f.text);
    }
    if (options.page) {
        const std::size_t pages = PageCountOf(path, options);
        result.out += PageLine(options) + "pages=" + std::to_string(pages) + "\n";
        json.Number("pages", pages);
    }
    // The record's own numbers, for whoever matched on them before the names.
    json.Raw("codes", JsonObject()
                          .Number("file_kind", r.fileKind)
                          .Number("data_kind", r.dataKind)
                          .Number("bin_data", r.binData)
                          .Close());
    result.json = json.Close();
    return result;
}

}  // namespace

// Here args receives the options and files the plain arguments. Wrong options end as a usage
// error, while a list that cannot be taken is a refusal.
int RunInfo(const Args& given) {
    static constexpr OptionSpec kOptions[] = {kJsonOption,  kValidBitsOption, kLowBitsOption,
                                              kRawOption,   kFilesFromOption, kPageOption,
                                              kPagesOption};
    Args args, files;
    ImageOptions options;
    bool listed = false;
    if (!SplitOptions(given, kOptions, args, files) || !TakeImageOptions(args, options) ||
        !TakePages(args, options))
        return UsageError();
    const bool json = TakeJson(args);
    if (!TakeFilesFrom(args, files, listed)) return kExitRefused;
    // A list that names no files is allowed through; only giving neither a FILE nor a list is
    // wrong usage.
    if (files.empty() && !listed) return UsageError();
    return RunForEachFile(files, json, [&](const std::string& path) {
        return ForEachPage(path, options,
                           [&](const ImageOptions& page) { return InfoOf(path, page); });
    });
}

}  // namespace nivora::cli
