// info FILE... [--valid-bits N] [--json]: the facts the import would put in the record.
#include "cli/cli_commands.h"
#include "cli/cli_files.h"
#include "cli/cli_image.h"
#include "cli/cli_json.h"

namespace nivora::cli {
namespace {

FileResult InfoOf(const std::string& path, const ImageOptions& options) {
    FileResult result;
    JsonObject json;
    json.Text("file", path);
    if (options.page) json.Number("page", *options.page);
    ImportedImage image;
    // Judged only: the record is the same, without writing the work files.
    if (!image.Import(path, options, {{}, {}, false, false}, &result.err)) {
        result.code = kExitRefused;
        result.json = json.Text("error", ErrorText(result.err)).Close();
        return result;
    }
    const ImageRecord& r = image.record();
    const std::pair<const char*, std::uint32_t> facts[] = {
        {"file_kind", r.fileKind},
        {"data_kind", r.dataKind},
        {"width", r.width},
        {"height", r.height},
        {"is_colour", r.isColour},
        {"bits_per_sample", r.bitsPerSample},
        {"tiff_bits_per_sample", r.tiffBitsPerSample},
        {"bmp_bit_count", r.bmpBitCount},
        {"valid_bits", r.validBits},
        {"bin_data", r.binData},
    };
    for (const auto& [name, value] : facts) {
        result.out += std::string(name) + "=" + std::to_string(value) + "\n";
        json.Number(name, value);
    }
    if (options.page) {
        const std::size_t pages = PageCountOf(path);
        result.out += PageLine(options) + "pages=" + std::to_string(pages) + "\n";
        json.Number("pages", pages);
    }
    result.json = json.Close();
    return result;
}

}  // namespace

int RunInfo(const Args& given) {
    Args args = given;
    ImageOptions options;
    const bool json = TakeJson(args);
    if (!TakeValidBits(args, options) || !TakePages(args, options) || args.empty())
        return UsageError();
    return RunForEachFile(args, json, [&](const std::string& path) {
        return ForEachPage(path, options,
                           [&](const ImageOptions& page) { return InfoOf(path, page); });
    });
}

}  // namespace nivora::cli
