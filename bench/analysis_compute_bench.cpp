// The viewer tick's region computation on sensor-sized frames, beside memcpy of the same
// bytes (the limit: one pass over the samples).
//
// Frames, 16-bit, mono and RGB, 5472 x 3648 (20 MP) and 14192 x 10640 (151 MP):
//   random_*: seeded uniform random samples (every bin touched, no two neighbours alike);
//   smooth_*: a shallow ramp (runs of equal neighbours along each row).
// Set NIVORA_BENCH_FRAMES to a folder holding <name>.tif (bench/analysis_vs_peers.sh writes
// them) to time the very frames the peers are timed on, loaded through the import path;
// otherwise the same frames are made in memory. Run under taskset to time 1, 2, n cores: the
// worker pool sizes itself from the process's CPU affinity.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "analysis/histogram_compute.h"
#include "imagefile/image_preparation.h"
#include "imagefile/pixel_loading.h"
#include "platform/system/parallel_work.h"

namespace nivora {
namespace {

struct Frame {
    PixelBuffer pixels;
    std::uint16_t width = 0, height = 0;
    bool colour = false;
};

std::uint64_t SplitMix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::unique_ptr<Frame> Synthesize(std::uint16_t w, std::uint16_t h, bool colour, bool random) {
    auto f = std::make_unique<Frame>();
    f->width = w;
    f->height = h;
    f->colour = colour;
    const std::uint32_t planes = colour ? 3 : 1;
    f->pixels.resize(std::size_t{w} * h * planes);
    std::uint16_t* px = f->pixels.data();
    system::ParallelForEach(h, 0, [&](std::size_t y, std::size_t) {
        std::uint16_t* row = px + y * w * planes;
        std::uint64_t seed = 11 + y;
        for (std::size_t i = 0; i < std::size_t{w} * planes; ++i) {
            if (random) {
                row[i] = static_cast<std::uint16_t>(SplitMix(seed) >> 48);
            } else {
                const std::size_t x = i / planes, c = i % planes;
                row[i] = static_cast<std::uint16_t>((x / 8 + y / 4 + c * 4000) & 0xFFFF);
            }
        }
    });
    return f;
}

std::unique_ptr<Frame> Load(const std::string& path) {
    if (!std::filesystem::exists(path)) return nullptr;
    const std::string work = std::filesystem::temp_directory_path() / "nivora_bench_work";
    std::filesystem::create_directories(work);
    PreparationInput in;
    in.path = path;
    in.displayBitmapPath = work + "/import_img_00.bmp";
    in.tiffCopyPath = work + "/import_img_00.tiff";
    in.sampleFilePath = work + "/import_img_00.bin";
    in.validBits = 16;
    ImageRecord rec;
    std::unique_ptr<Frame> f;
    if (PrepareImageFiles(in, rec).ok()) {
        f = std::make_unique<Frame>();
        if (AllocatePixelBuffer(rec, f->pixels)) {
            LoadPixels(rec, f->pixels);
            f->width = rec.width;
            f->height = rec.height;
            f->colour = rec.isColour == 1;
        } else {
            f.reset();
        }
    }
    std::filesystem::remove_all(work);
    return f;
}

const Frame& GetFrame(const std::string& name, std::uint16_t w, std::uint16_t h, bool colour) {
    // Kept for the whole run (2.7 GB for all eight frames), so that interleaved repetitions
    // do not load them again.
    static std::map<std::string, std::unique_ptr<Frame>> frames;
    auto& slot = frames[name];
    if (!slot) {
        if (const char* dir = std::getenv("NIVORA_BENCH_FRAMES"))
            slot = Load(std::string(dir) + "/" + name + ".tif");
        if (!slot) slot = Synthesize(w, h, colour, name.rfind("random", 0) == 0);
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

void Rate(benchmark::State& state, const Frame& f) {
    state.counters["MPix/s"] =
        benchmark::Counter(static_cast<double>(f.width) * f.height * state.iterations() / 1e6,
                           benchmark::Counter::kIsRate);
}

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
    Rate(state, t.f);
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

// memcpy of the frame's bytes, split over the same workers as the tick: the floor under any
// computation that reads every sample once.
void Memcpy(benchmark::State& state, const char* name, std::uint16_t w, std::uint16_t h,
            bool colour) {
    const Frame& f = GetFrame(name, w, h, colour);
    PixelBuffer copy(f.pixels.size());
    const std::size_t rowSamples = std::size_t{f.width} * (f.colour ? 3 : 1);
    for (auto _ : state) {
        system::ParallelFor({f.height, std::max<std::size_t>(1, f.height / 128u), 0},
                            [&](std::size_t b, std::size_t e, std::size_t) {
                                std::memcpy(copy.data() + b * rowSamples,
                                            f.pixels.data() + b * rowSamples,
                                            (e - b) * rowSamples * sizeof(std::uint16_t));
                            });
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Rate(state, f);
}

#define NIVORA_FRAME_BENCH(kind, w, h, colour)             \
    BENCHMARK_CAPTURE(FullTick, kind, #kind, w, h, colour) \
        ->Unit(benchmark::kMillisecond)                    \
        ->UseRealTime();                                   \
    BENCHMARK_CAPTURE(Memcpy, kind, #kind, w, h, colour)   \
        ->Unit(benchmark::kMillisecond)                    \
        ->UseRealTime();

NIVORA_FRAME_BENCH(random_mono_20mp, 5472, 3648, false)
NIVORA_FRAME_BENCH(smooth_mono_20mp, 5472, 3648, false)
NIVORA_FRAME_BENCH(random_rgb_20mp, 5472, 3648, true)
NIVORA_FRAME_BENCH(smooth_rgb_20mp, 5472, 3648, true)
NIVORA_FRAME_BENCH(random_mono_151mp, 14192, 10640, false)
NIVORA_FRAME_BENCH(smooth_mono_151mp, 14192, 10640, false)
NIVORA_FRAME_BENCH(random_rgb_151mp, 14192, 10640, true)
NIVORA_FRAME_BENCH(smooth_rgb_151mp, 14192, 10640, true)
BENCHMARK_CAPTURE(UnchangedTick, random_mono_151mp, "random_mono_151mp", 14192, 10640, false)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nivora

BENCHMARK_MAIN();
