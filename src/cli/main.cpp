// nivora-cli: batch analysis on the program's own core, without any toolkit.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/cli_commands.h"
#include "cli/cmd_stats.h"

namespace nivora::cli {
namespace {

// One line per command.
const Command kCommands[] = {
    {"info",
     "FILE... [--files-from LIST] [--json] [--valid-bits 8|10|12|14|16] [--low-bits] "
     "[--page N | --pages all]",
     RunInfo},
    {"display-bitmap", "FILE OUT.bmp [--valid-bits N] [--low-bits]", RunDisplayBitmap},
    {"sample-file", "FILE OUT.bin [--valid-bits 8|10|12|14|16] [--low-bits]", RunSampleFile},
    {"save-region",
     "FILE OUT.bmp|OUT.tif --region L,T,R,B [--valid-bits N] [--low-bits] [--page N | --pages all]",
     RunSaveRegion},
    {"stats",
     "FILE... [--files-from LIST] [--json] [--region L,T,R,B] [--valid-bits N] [--low-bits] "
     "[--page N | --pages all]",
     RunStats},
    {"histogram",
     "FILE OUT.csv | FILE... FOLDER [--files-from LIST] [--json] [--region L,T,R,B] "
     "[--channel mono|r|g|b|rgb] [--valid-bits N] [--low-bits] [--page N | --pages all]",
     RunHistogram},
    {"profile",
     "FILE OUT.csv (--row N | --column N) [--region L,T,R,B] [--channel mono|r|g|b|rgb] "
     "[--valid-bits N] [--low-bits] [--page N | --pages all]",
     RunProfile},
    {"cameras", "[--json]", RunCameras},
    {"grab", "[--camera ID] [--frames N] [--pixel-format F] [--exposure US] OUT", RunGrab},
};

// The command lines come from kCommands, the table main also searches, so a row added there is
// both listed here and runnable. The caller picks the stream: stdout for requested help, stderr
// after a mistake.
void PrintUsage(std::FILE* out) {
    std::fputs("usage: nivora-cli COMMAND [ARGS]\n", out);
    for (const Command& c : kCommands) std::fprintf(out, "  nivora-cli %s %s\n", c.name, c.usage);
    std::fputs("  nivora-cli --help | --version\n", out);
    // No usage string in kCommands mentions --raw, so this closing text has to explain it.
    std::fputs("An option's value follows it or its \"=\"; \"--\" ends the options. LIST is a file\n"
               "of file names, one a line (\"-\": standard input).\n"
               "The commands with --valid-bits also take --raw WxH:FORMAT[:OFFSET]: FILE is then\n"
               "read as raw camera frames of that size and GenICam pixel format (Mono8, Mono10,\n"
               "Mono12, Mono14, Mono16, Mono10p, Mono12p, Mono12Packed, RGB8, BGR8, Bayer RG, GR,\n"
               "GB, BG 8/10/12/16 as BayerRG8 ...) after OFFSET header bytes.\n",
               out);
}

}  // namespace

// Hands back the exit code instead of ending the process, so a caller must return it, as main
// does.
int UsageError() {
    PrintUsage(stderr);
    return kExitUsage;
}

}  // namespace nivora::cli

int main(int argc, char** argv) {
    using namespace nivora::cli;
    // The exact count matters: "--help info" makes argc 3, matches no command name below and ends
    // as a usage error.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return kExitOk;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("nivora-cli %s\n", NIVORA_VERSION);
        return kExitOk;
    }
    // Without arguments argv[1] is null, which strcmp must not be given.
    if (argc >= 2) {
        for (const Command& c : kCommands) {
            // Names match whole and case-sensitively. The command gets only what follows its name:
            // "stats a.bmp --json" has argc 4 and passes two strings, a bare "cameras" an empty
            // range. Its result becomes the exit code.
            if (std::strcmp(argv[1], c.name) == 0) return c.run(Args(argv + 2, argv + argc));
        }
    }
    return UsageError();
}
