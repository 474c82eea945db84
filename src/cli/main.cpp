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
    {"info", "FILE... [--json] [--valid-bits 8|10|12|14|16]", RunInfo},
    {"display-bitmap", "FILE OUT.bmp", RunDisplayBitmap},
    {"sample-file", "FILE OUT.bin [--valid-bits 8|10|12|14|16]", RunSampleFile},
    {"save-region", "FILE OUT --region L,T,R,B [--valid-bits 8|10|12|14|16]", RunSaveRegion},
    {"stats", "FILE... [--json] [--region L,T,R,B] [--valid-bits N]", RunStats},
    {"histogram",
     "FILE OUT.csv | FILE... FOLDER [--json] [--region L,T,R,B] [--channel mono|r|g|b|rgb] "
     "[--valid-bits N]",
     RunHistogram},
    {"profile",
     "FILE OUT.csv (--row N | --column N) [--region L,T,R,B] [--channel mono|r|g|b|rgb] "
     "[--valid-bits N]",
     RunProfile},
    {"cameras", "[--json]", RunCameras},
    {"grab", "[--camera ID] [--frames N] [--pixel-format F] [--exposure US] OUT", RunGrab},
};

void PrintUsage(std::FILE* out) {
    std::fputs("usage: nivora-cli COMMAND [ARGS]\n", out);
    for (const Command& c : kCommands) std::fprintf(out, "  nivora-cli %s %s\n", c.name, c.usage);
    std::fputs("  nivora-cli --help | --version\n", out);
}

}  // namespace

int UsageError() {
    PrintUsage(stderr);
    return kExitUsage;
}

}  // namespace nivora::cli

int main(int argc, char** argv) {
    using namespace nivora::cli;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return kExitOk;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("nivora-cli %s\n", NIVORA_VERSION);
        return kExitOk;
    }
    if (argc >= 2) {
        for (const Command& c : kCommands) {
            if (std::strcmp(argv[1], c.name) == 0) return c.run(Args(argv + 2, argv + argc));
        }
    }
    return UsageError();
}
