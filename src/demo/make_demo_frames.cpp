// Writes the demo frames into the folder given as the only argument (made when missing).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "demo/demo_frames.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: nivora-demo-frames FOLDER\n", stderr);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (ec || !nivora::demo::WriteDemoFrames(argv[1])) {
        std::fprintf(stderr, "nivora-demo-frames: cannot write the demo frames into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
