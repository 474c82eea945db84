// Writes the malformed inputs into a folder (bmp/ and tiff/) for the fuzz replay programs.
#include <cstdio>
#include <filesystem>

#include "malformed_inputs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: malformed_corpus FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(root / "bmp", ec);
    std::filesystem::create_directories(root / "tiff", ec);
    for (const auto& m : nivora::test::MalformedInputs()) {
        const auto sub = m.reader == nivora::test::Reader::Bmp ? "bmp" : "tiff";
        nivora::test::WriteBytes((root / sub / m.name).string(), m.bytes);
    }
    return 0;
}
