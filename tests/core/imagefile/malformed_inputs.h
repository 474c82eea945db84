#pragma once
// Files with one thing wrong each, built in code: the table the malformed-input test checks
// and the corpus the fuzz replay programs run.

#include <string>
#include <vector>

#include "image_bytes.h"
#include "imagefile/conversion_result.h"

namespace nivora::test {

enum class Reader { Bmp, Tiff };

struct MalformedInput {
    std::string name;  // what is wrong, also the corpus file name
    Reader reader;
    Bytes bytes;
    ConvertResult display;    // BmpToDisplayBitmap / TiffToDisplayBitmap
    bool sampleFile = false;  // TIFF: whether WriteSampleFile succeeds
};

std::vector<MalformedInput> MalformedInputs();

}  // namespace nivora::test
