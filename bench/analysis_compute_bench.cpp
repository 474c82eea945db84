// The viewer tick's region computation on sensor-sized frames, beside two floors over the same
// samples on the same workers: memcpy of the bytes (one plain memcpy per worker: the limit of
// one pass over the samples) and the plain exact-histogram loop (one 65,536-entry table per
// plane and worker, ++t[v] for every sample, the workers' tables summed; PlainCount4: four
// tables a plane taken in turn, the usual cure for runs of equal values).
//
// Frames, 16-bit, mono and RGB, 5472 x 3648 (20 MP) and 14192 x 10640 (151 MP):
//   random_*: seeded uniform random samples (every bin touched, no two neighbours alike);
//   smooth_*: a shallow ramp (runs of equal neighbours along each row);
//   flat_*, saturated_*: every sample 1,000 or 65,535 (one long run);
//   camera_*: 12-bit camera data in the low bits: a smooth scene with a dark offset, shot
//             and read noise, a few saturated highlights clipped at 4,095.
// Set NIVORA_BENCH_FRAMES to a folder holding <name>.tif (bench/analysis_vs_peers.sh writes
// them) to time the very frames the peers are timed on, loaded through the import path;
// otherwise the same frames are made in memory. Run under taskset to time 1, 2, n cores: the
// worker pool sizes itself from the process's CPU affinity.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

enum class Kind { Random, Smooth, Camera, Flat, Saturated };

// The camera scene: light falling off from the middle, broad stripes, a bright patch that
// saturates; plane c a little dimmer than the one before (a colour cast).
double Scene(std::size_t x, std::size_t y, std::size_t w, std::size_t h, std::size_t c) {
    const double dx = (double(x) - w / 2.0) / w, dy = (double(y) - h / 2.0) / h;
    double s = 2600.0 * (1.0 - 1.6 * (dx * dx + dy * dy)) * (0.75 + 0.25 * std::sin(x / 97.0));
    if (dx > 0.2 && dx < 0.3 && dy > -0.1 && dy < 0.0) s = 6000.0;
    return 64.0 + s * (1.0 - 0.15 * c);
}

std::uint16_t CameraSample(double scene, std::uint64_t& seed) {
    // Shot noise ~ sqrt(signal) and a read noise of 3 levels, from a sum of four uniforms.
    const std::uint64_t r = SplitMix(seed);
    const double u =
        ((r & 0xFFFF) + (r >> 16 & 0xFFFF) + (r >> 32 & 0xFFFF) + (r >> 48)) / 65536.0 -
        2.0;  // mean 0, variance 1/3
    const double v = scene + u * 1.732 * std::sqrt(scene + 9.0);
    return static_cast<std::uint16_t>(std::clamp(v, 0.0, 4095.0));
}

std::unique_ptr<Frame> Synthesize(std::uint16_t w, std::uint16_t h, bool colour, Kind kind) {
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
            const std::size_t x = i / planes, c = i % planes;
            if (kind == Kind::Random) {
                row[i] = static_cast<std::uint16_t>(SplitMix(seed) >> 48);
            } else if (kind == Kind::Flat || kind == Kind::Saturated) {
                row[i] = kind == Kind::Flat ? 1000 : 65535;
            } else if (kind == Kind::Camera) {
                row[i] = CameraSample(Scene(x, y, w, h, c), seed);
            } else {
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
        const std::string n = name;
        const Kind kind = n.rfind("random", 0) == 0      ? Kind::Random
                          : n.rfind("camera", 0) == 0    ? Kind::Camera
                          : n.rfind("flat", 0) == 0      ? Kind::Flat
                          : n.rfind("saturated", 0) == 0 ? Kind::Saturated
                                                         : Kind::Smooth;
        if (!slot) slot = Synthesize(w, h, colour, kind);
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

// The frame's rows in one chunk per worker: one plain call each, as a single thread would
// make it, and no worker left waiting on a straggler's last chunk.
template <typename Body>
void PerWorker(const Frame& f, Body&& body) {
    const std::size_t lanes = system::ParallelLanes();
    system::ParallelFor({f.height, (f.height + lanes - 1) / lanes, 0}, body);
}

// memcpy of the frame's bytes: the floor under any computation that reads every sample once.
void Memcpy(benchmark::State& state, const char* name, std::uint16_t w, std::uint16_t h,
            bool colour) {
    const Frame& f = GetFrame(name, w, h, colour);
    PixelBuffer copy(f.pixels.size());
    const std::size_t rowSamples = std::size_t{f.width} * (f.colour ? 3 : 1);
    for (auto _ : state) {
        PerWorker(f, [&](std::size_t b, std::size_t e, std::size_t) {
            std::memcpy(copy.data() + b * rowSamples, f.pixels.data() + b * rowSamples,
                        (e - b) * rowSamples * sizeof(std::uint16_t));
        });
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Rate(state, f);
}

// The plain exact-histogram loop with `copies` tables per plane, sample i of a row into table
// i % copies; the worker's tables are summed into the first worker's first ones.
void PlainCount(benchmark::State& state, const char* name, std::uint16_t w, std::uint16_t h,
                bool colour, std::uint32_t copies) {
    const Frame& f = GetFrame(name, w, h, colour);
    const std::uint32_t planes = f.colour ? 3 : 1;
    const std::size_t lanes = system::ParallelLanes();
    const std::size_t perLane = std::size_t{planes} * copies * kLevelCount;
    std::vector<std::uint32_t> tables(lanes * perLane);
    std::vector<std::uint8_t> used(lanes);
    const std::size_t rowSamples = std::size_t{f.width} * planes;
    for (auto _ : state) {
        std::fill(used.begin(), used.end(), 0);
        PerWorker(f, [&](std::size_t b, std::size_t e, std::size_t lane) {
            std::uint32_t* t = tables.data() + lane * perLane;
            if (!used[lane]) std::memset(t, 0, perLane * sizeof(std::uint32_t));
            used[lane] = 1;
            const std::uint16_t* p = f.pixels.data() + b * rowSamples;
            const std::size_t n = (e - b) * f.width;
            if (planes == 1 && copies == 1) {
                for (std::size_t i = 0; i < n; ++i) ++t[p[i]];
            } else if (planes == 1) {
                std::size_t i = 0;
                for (; i + 4 <= n; i += 4) {
                    ++t[p[i]];
                    ++t[kLevelCount + p[i + 1]];
                    ++t[2 * kLevelCount + p[i + 2]];
                    ++t[3 * kLevelCount + p[i + 3]];
                }
                for (; i < n; ++i) ++t[p[i]];
            } else {
                for (std::size_t i = 0; i < n; ++i) {
                    std::uint32_t* c = t + (i & (copies - 1)) * 3 * kLevelCount;
                    ++c[p[3 * i]];
                    ++c[kLevelCount + p[3 * i + 1]];
                    ++c[2 * kLevelCount + p[3 * i + 2]];
                }
            }
        });
        std::uint32_t* out = tables.data();
        const std::size_t table = std::size_t{planes} * kLevelCount;
        for (std::size_t k = 1; k < lanes * copies; ++k)
            if (used[k / copies])
                for (std::size_t v = 0; v < table; ++v) out[v] += out[k * table + v];
        benchmark::DoNotOptimize(out[12345]);
        benchmark::ClobberMemory();
    }
    Rate(state, f);
}

void PlainCount4(benchmark::State& state, const char* name, std::uint16_t w, std::uint16_t h,
                 bool colour) {
    PlainCount(state, name, w, h, colour, 4);
}

#define NIVORA_FRAME_BENCH(kind, w, h, colour)                  \
    BENCHMARK_CAPTURE(FullTick, kind, #kind, w, h, colour)      \
        ->Unit(benchmark::kMillisecond)                         \
        ->UseRealTime();                                        \
    BENCHMARK_CAPTURE(Memcpy, kind, #kind, w, h, colour)        \
        ->Unit(benchmark::kMillisecond)                         \
        ->UseRealTime();                                        \
    BENCHMARK_CAPTURE(PlainCount, kind, #kind, w, h, colour, 1) \
        ->Unit(benchmark::kMillisecond)                         \
        ->UseRealTime();                                        \
    BENCHMARK_CAPTURE(PlainCount4, kind, #kind, w, h, colour)   \
        ->Unit(benchmark::kMillisecond)                         \
        ->UseRealTime();

NIVORA_FRAME_BENCH(random_mono_20mp, 5472, 3648, false)
NIVORA_FRAME_BENCH(smooth_mono_20mp, 5472, 3648, false)
NIVORA_FRAME_BENCH(random_rgb_20mp, 5472, 3648, true)
NIVORA_FRAME_BENCH(smooth_rgb_20mp, 5472, 3648, true)
NIVORA_FRAME_BENCH(camera_mono_20mp, 5472, 3648, false)
NIVORA_FRAME_BENCH(camera_rgb_20mp, 5472, 3648, true)
NIVORA_FRAME_BENCH(flat_mono_20mp, 5472, 3648, false)
NIVORA_FRAME_BENCH(saturated_mono_20mp, 5472, 3648, false)
NIVORA_FRAME_BENCH(saturated_rgb_20mp, 5472, 3648, true)
NIVORA_FRAME_BENCH(random_mono_151mp, 14192, 10640, false)
NIVORA_FRAME_BENCH(smooth_mono_151mp, 14192, 10640, false)
NIVORA_FRAME_BENCH(random_rgb_151mp, 14192, 10640, true)
NIVORA_FRAME_BENCH(smooth_rgb_151mp, 14192, 10640, true)
NIVORA_FRAME_BENCH(camera_mono_151mp, 14192, 10640, false)
NIVORA_FRAME_BENCH(camera_rgb_151mp, 14192, 10640, true)
BENCHMARK_CAPTURE(UnchangedTick, random_mono_151mp, "random_mono_151mp", 14192, 10640, false)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nivora

BENCHMARK_MAIN();
