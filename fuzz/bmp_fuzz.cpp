// Fuzz target of the BMP reader: headers, the depth readers and the colour test over bytes
// in memory, as the conversion to the display bitmap runs them.
#include <cstddef>
#include <cstdint>

#include "imagefile/bmp_format.h"
#include "imagefile/display_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nivora::MemorySource source({data, size});
    nivora::BmpHeaders headers;
    nivora::ReadBmpHeaders(source, headers);
    nivora::DecodedDisplayImage image;
    if (nivora::DecodeBmpForDisplay(source, image) == nivora::ConvertResult::Success) {
        // The decoder must hand back exactly one frame of samples.
        if (image.samples.size() != 3ull * image.width * image.height) __builtin_trap();
    }
    return 0;
}
