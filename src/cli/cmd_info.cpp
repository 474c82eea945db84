// info FILE [--valid-bits N]: the facts the import would put in the record.
#include <cstdio>

#include "cli/cli_commands.h"
#include "cli/cli_image.h"

namespace nivora::cli {

int RunInfo(const Args& given) {
    Args args = given;
    ImageOptions options;
    if (!TakeValidBits(args, options) || args.size() != 1) return UsageError();
    ImportedImage image;
    // Judged only: the record is the same, without writing the work files.
    if (!image.Import(args[0], options, {{}, {}, false, false})) return kExitRefused;
    const ImageRecord& r = image.record();
    std::printf("file_kind=%u\n", static_cast<unsigned>(r.fileKind));
    std::printf("data_kind=%u\n", static_cast<unsigned>(r.dataKind));
    std::printf("width=%u\n", static_cast<unsigned>(r.width));
    std::printf("height=%u\n", static_cast<unsigned>(r.height));
    std::printf("is_colour=%u\n", static_cast<unsigned>(r.isColour));
    std::printf("bits_per_sample=%u\n", static_cast<unsigned>(r.bitsPerSample));
    std::printf("tiff_bits_per_sample=%u\n", static_cast<unsigned>(r.tiffBitsPerSample));
    std::printf("bmp_bit_count=%u\n", static_cast<unsigned>(r.bmpBitCount));
    std::printf("valid_bits=%u\n", static_cast<unsigned>(r.validBits));
    std::printf("bin_data=%u\n", static_cast<unsigned>(r.binData));
    return kExitOk;
}

}  // namespace nivora::cli
