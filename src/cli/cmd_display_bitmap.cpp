// display-bitmap FILE OUT.bmp [--valid-bits N] [--low-bits]: the display bitmap the import makes. The import's TIFF copy
// and sample file are judged as the import judges them (so the same files are refused) but
// not written.
#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_image.h"

namespace nivora::cli {

int RunDisplayBitmap(const Args& given) {
    // The valid bits tell the display of low-bit data only; the upper-bit display is the top
    // byte of 16 whatever they are.
    static constexpr OptionSpec kOptions[] = {kValidBitsOption, kLowBitsOption, kRawOption};
    Args flags, args;
    ImageOptions options;
    if (!SplitOptions(given, kOptions, flags, args) || !TakeImageOptions(flags, options) ||
        args.size() != 2)
        return UsageError();
    ImportedImage image;
    return ImportIntoUserFile(image, args[0], options, {args[1], {}, true, false}, args[1])
               ? kExitOk
               : kExitRefused;
}

}  // namespace nivora::cli
