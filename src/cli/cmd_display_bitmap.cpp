// display-bitmap FILE OUT.bmp: the display bitmap the import makes. The import's TIFF copy
// and sample file are judged as the import judges them (so the same files are refused) but
// not written.
#include "cli/cli_commands.h"
#include "cli/cli_image.h"

namespace nivora::cli {

int RunDisplayBitmap(const Args& args) {
    if (args.size() != 2) return UsageError();
    ImportedImage image;
    return ImportIntoUserFile(image, args[0], ImageOptions{}, {args[1], {}, true, false}, args[1])
               ? kExitOk
               : kExitRefused;
}

}  // namespace nivora::cli
