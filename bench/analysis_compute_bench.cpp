// The viewer tick's region computation on sensor-sized frames.
//
// Frames: 5472 x 3648 (20 MP) 16-bit mono and RGB, 14192 x 10640 (151 MP) 16-bit mono.
// Set NIVORA_BENCH_FRAMES to a folder holding mono16_20mp.tif, rgb16_20mp.tif and
// mono16_151mp.tif (bench/analysis_vs_peers.sh writes them) to time the very frames the
// peers are timed on, loaded through the import path; otherwise the same smooth-plus-noise
// pattern is made in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "analysis/histogram_compute.h"
#include "imagefile/image_preparation.h"
#include "imagefile/pixel_loading.h"

namespace nivora {
namespace {

struct Frame {
    PixelBuffer pixels;
    std::uint16_t width = 0, height = 0;
    bool colour = false;
};

std::unique_ptr<Frame> Synthesize(std::uint16_t w, std::uint16_t h, bool colour) {
    auto f = std::make_unique<Frame>();
    f->width = w;
    f->height = h;
    f->colour = colour;
    const int planes = colour ? 3 : 1;
    f->pixels.resize(static_cast<std::size_t>(w) * h * planes);
    std::minstd_rand rng(11);
    std::size_t i = 0;
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
            for (int c = 0; c < planes; ++c)
                f->pixels[i++] = static_cast<std::uint16_t>(
                    (x * 65535ull / w + y * 16384ull / h + c * 4000 + (rng() & 1023)) & 0xFFFF);
    return f;
}

std::unique_ptr<Frame> Load(const std::string& path) {
    const std::string work = std::filesystem::temp_directory_path() / "nivora_bench_work";
    std::filesystem::create_directories(work);
    PreparationInput in;
    in.path = path;
    in.displayBitmapPath = work + "/import_img_00.bmp";
    in.tiffCopyPath = work + "/import_img_00.tiff";
    in.sampleFilePath = work + "/import_img_00.bin";
    in.validBits = 16;
    ImageRecord rec;
    if (!PrepareImageFiles(in, rec).ok()) return nullptr;
    auto f = std::make_unique<Frame>();
    if (!AllocatePixelBuffer(rec, f->pixels)) return nullptr;
    LoadPixels(rec, f->pixels);
    f->width = rec.width;
    f->height = rec.height;
    f->colour = rec.isColour == 1;
    std::filesystem::remove_all(work);
    return f;
}

const Frame& GetFrame(const std::string& name, std::uint16_t w, std::uint16_t h, bool colour) {
    static std::map<std::string, std::unique_ptr<Frame>> frames;
    auto& slot = frames[name];
    if (!slot) {
        if (const char* dir = std::getenv("NIVORA_BENCH_FRAMES"))
            slot = Load(std::string(dir) + "/" + name);
        if (!slot) slot = Synthesize(w, h, colour);
    }
    return *slot;
}

HistogramTickInputs InputsOf(const Frame& f) {
    HistogramTickInputs in;
    in.pixels = &f.pixels;
    in.width = f.width;
    in.height = f.height;
    in.isColour = f.colour;
    in.bits = 16;
    in.histogramOpen = true;
    return in;
}

// One viewer's computer, arrays and record over a frame, as its tick drives them.
struct TickSetup {
    explicit TickSetup(const Frame& frame) : f(frame), in(InputsOf(frame)) {}
    void Tick() { hc.Update(in, arrays, rec, pending); }

    const Frame& f;
    HistogramComputer hc;
    HistogramArrays arrays = MakeHistogramArrays();
    ImageRecord rec;
    std::uint8_t pending = 0;
    const HistogramTickInputs in;
};

// A tick whose inputs changed: the full pass (statistics of every plane and all planes,
// exact 65,536-bin counts, and the copy into the viewer's arrays).
void FullTick(benchmark::State& state, const char* name, std::uint16_t w, std::uint16_t h,
              bool colour) {
    TickSetup t(GetFrame(name, w, h, colour));
    for (auto _ : state) {
        t.hc.Invalidate();
        t.Tick();
        benchmark::DoNotOptimize(t.rec.statStd[0]);
    }
    state.counters["MPix/s"] =
        benchmark::Counter(static_cast<double>(t.f.width) * t.f.height * state.iterations() / 1e6,
                           benchmark::Counter::kIsRate);
}

// A tick whose inputs did not change.
void UnchangedTick(benchmark::State& state, const char* name, std::uint16_t w, std::uint16_t h,
                   bool colour) {
    TickSetup t(GetFrame(name, w, h, colour));
    t.Tick();
    for (auto _ : state) {
        t.Tick();
        benchmark::DoNotOptimize(t.rec.statMean[0]);
    }
}

BENCHMARK_CAPTURE(FullTick, mono16_20mp, "mono16_20mp.tif", 5472, 3648, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FullTick, rgb16_20mp, "rgb16_20mp.tif", 5472, 3648, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FullTick, mono16_151mp, "mono16_151mp.tif", 14192, 10640, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(UnchangedTick, mono16_151mp, "mono16_151mp.tif", 14192, 10640, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(UnchangedTick, rgb16_20mp, "rgb16_20mp.tif", 5472, 3648, true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nivora

BENCHMARK_MAIN();
