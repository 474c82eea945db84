// Whole-program pieces of the compressed and multi-page TIFF readers, timed by the clock:
//   tiff_pages_bench decode FILE RUNS   the viewer's samples of FILE (ReadTiffMonoPixels or
//                                       the RGB reader), median ms of RUNS reads
//   tiff_pages_bench prepare FILE RUNS  the import's file work in memory (samples and picture)
//   tiff_pages_bench steps FILE STEPS   STEPS page steps through FILE's stack as the viewer
//                                       makes them (the page's samples and its picture), median
//                                       and slowest ms, and the peak resident memory
// The worker count follows the CPU affinity (run under taskset). Not a test: it prints figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "imagefile/byte_source.h"
#include "imagefile/frame_source.h"
#include "imagefile/image_preparation.h"
#include "imagefile/imported_image.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_page_stack.h"
#include "imagefile/tiff_pixels.h"

namespace {

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
    return 0;
}

int Decode(const std::string& path, int runs) {
    auto file = nivora::FileSource::Open(path);
    nivora::TiffInfo info;
    if (!file || nivora::ReadTiffInfo(*file, info) != nivora::ReadStatus::Ok) return 1;
    const bool rgb = info.photometric == 2;
    std::vector<std::uint16_t> samples(std::size_t{info.width} * info.height * (rgb ? 3 : 1));
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const nivora::ReadStatus s = rgb ? nivora::ReadTiffRgbPixels(*file, info, samples)
                                         : nivora::ReadTiffMonoPixels(*file, info, samples);
        if (s != nivora::ReadStatus::Ok) return 1;
        times.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    std::printf("decode %.1f ms (median of %d)\n", Median(times), runs);
    return 0;
}

int Steps(const std::string& path, int steps) {
    nivora::PreparationInput input;
    input.path = path;
    nivora::ImageRecord record;
    if (!nivora::PrepareImageFiles(input, record).ok()) return 1;
    auto stack = nivora::TiffPageStack::Open(path, record);
    if (!stack) return 1;
    nivora::PixelBuffer pixels;
    nivora::DisplayImage picture;
    std::vector<double> times;
    for (int i = 0; i < steps; ++i) {
        const std::size_t page = static_cast<std::size_t>(i + 1) % stack->FrameCount();
        const auto start = std::chrono::steady_clock::now();
        nivora::PixelBuffer next;
        nivora::DisplayImage shown;
        if (stack->ReadFrame(page, next) != nivora::ReadStatus::Ok ||
            !nivora::FramePicture(record, next, shown))
            return 1;
        pixels = std::move(next);
        picture = std::move(shown);
        times.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    std::printf("pages %zu, page step median %.1f ms, slowest %.1f ms, peak resident %ld MB "
                "(one page's samples %zu MB + picture %zu MB)\n",
                stack->FrameCount(), Median(times), *std::max_element(times.begin(), times.end()),
                StatusKb("VmHWM:") / 1024, pixels.size() * 2 >> 20, picture.bytes.size() >> 20);
    return 0;
}

// The import's file work in memory, as for a command-line image: the samples and the picture.
int Prepare(const std::string& path, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        nivora::PreparationInput input;
        input.path = path;
        input.automatic = true;
        nivora::ImageRecord record;
        nivora::ImportedImage memory;
        const auto start = std::chrono::steady_clock::now();
        if (!nivora::PrepareImageFiles(input, record, &memory).ok()) return 1;
        times.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    std::printf("prepare %.1f ms (median of %d)\n", Median(times), runs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tiff_pages_bench decode|steps FILE N\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int n = std::atoi(argv[3]);
    if (mode == "prepare") return Prepare(argv[2], n);
    return mode == "decode" ? Decode(argv[2], n) : Steps(argv[2], n);
}
