// nivora-cli: batch analysis on the program's own core, without any toolkit.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "usage: nivora-cli COMMAND [ARGS]\n"
    "  --help        show this text\n"
    "  --version     show the version\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("nivora-cli %s\n", NIVORA_VERSION);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
