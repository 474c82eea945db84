// sample-file FILE OUT.bin [--valid-bits N]: the sample file of a 16-bit TIFF. The display
// bitmap is judged as the import judges it (the same files are refused) but not written.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "cli/cli_commands.h"
#include "cli/cli_image.h"
#include "imagefile/image_kind.h"
#include "platform/system/replacing_file.h"

namespace nivora::cli {

int RunSampleFile(const Args& given) {
    Args args = given;
    ImageOptions options;
    if (!TakeValidBits(args, options) || args.size() != 2) return UsageError();
    ImportedImage image;
    std::string err;
    if (!image.Import(args[0], options, {{}, args[1], false, true}, &err)) {
        // The file is the one the user named, not a work file of the program's.
        std::fputs(image.WriteError() != 0 ? CannotWriteText(args[1], image.WriteError()).c_str()
                                           : err.c_str(),
                   stderr);
        return kExitRefused;
    }
    if (!IsSampleFileData(image.record().dataKind)) {
        std::fprintf(stderr, "nivora-cli: %s is not a 16-bit TIFF; it has no sample file\n",
                     args[0].c_str());
        return kExitRefused;
    }
    return kExitOk;
}

}  // namespace nivora::cli
