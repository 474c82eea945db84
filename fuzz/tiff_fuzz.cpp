// Fuzz target of the TIFF reader: the directory, both pixel readers and the strict 16-bit
// read of the sample file (streamed and into memory) over bytes in memory, then the file
// routes of the import (fuzz_files.h).
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "imagefile/checked_alloc.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/sample_file.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_pixels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nivora::MemorySource source({data, size});
    nivora::TiffInfo info;
    const bool read = nivora::ReadTiffInfo(source, info) == nivora::ReadStatus::Ok;
    nivora::DisplayFacts facts;
    nivora::DecodeTiffForDisplay(source, nullptr, facts);
    if (read && nivora::CheckTiffPixelData(source, info) == nivora::ReadStatus::Ok) {
        nivora::HeapArray<std::uint16_t> samples;
        const std::size_t pixels = std::size_t{info.width} * info.height;
        if (samples.Allocate(3 * pixels)) {
            nivora::ReadTiffRgbPixels(source, info, samples.span());
            nivora::ReadTiffMonoPixels(source, info, samples.span());
        }
    }
    nivora::SampleFilePlan plan;
    if (nivora::PlanSampleFile(source, plan)) {
        nivora::DetectSampleFileValidBits(source, plan);
        nivora::HeapArray<std::uint16_t> values;
        std::uint32_t validBits = 16;
        if (values.Allocate(plan.count))
            nivora::ReadSampleValues(source, plan, true, validBits, values.span());
    }
    nivora::fuzz::RunTiffFiles(data, size);
    return 0;
}
