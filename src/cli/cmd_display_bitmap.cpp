// display-bitmap FILE OUT.bmp: the display bitmap the import makes.
#include "cli/cli_commands.h"
#include "cli/cli_image.h"

namespace nivora::cli {

int RunDisplayBitmap(const Args& args) {
    if (args.size() != 2) return UsageError();
    ImportedImage image;
    return image.Import(args[0], ImageOptions{}, args[1]) ? kExitOk : kExitRefused;
}

}  // namespace nivora::cli
