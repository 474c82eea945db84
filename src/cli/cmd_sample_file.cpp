// sample-file FILE OUT.bin [--valid-bits N] [--low-bits]: the sample file of a 16-bit TIFF. The display
// bitmap is judged as the import judges it (the same files are refused) but not written.
#include <cstdio>

#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_image.h"
#include "imagefile/image_kind.h"

namespace nivora::cli {

int RunSampleFile(const Args& given) {
    static constexpr OptionSpec kOptions[] = {kValidBitsOption, kLowBitsOption, kRawOption};
    Args flags, args;
    ImageOptions options;
    if (!SplitOptions(given, kOptions, flags, args) || !TakeImageOptions(flags, options) ||
        args.size() != 2)
        return UsageError();
    ImportedImage image;
    if (!ImportIntoUserFile(image, args[0], options, {{}, args[1], false, true}, args[1]))
        return kExitRefused;
    if (!IsSampleFileData(image.record().dataKind)) {
        std::fprintf(stderr, "nivora-cli: %s is not a 16-bit TIFF; it has no sample file\n",
                     args[0].c_str());
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace nivora::cli
