// The viewer's contrast item on large frames: the scan for the lowest and highest sample and
// the rewrite of the canvas picture, for 20- and 151-megapixel monochrome frames (12-bit
// random data in the low bits of 16) and a 20-megapixel colour frame. Run with taskset to
// see 1, 2 and all cores; medians of repeated runs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>

#include "viewer/contrast_stretch.h"

namespace nivora {
namespace {

struct Frame {
    int width = 0;
    int height = 0;
    bool colour = false;
    std::vector<std::uint16_t> samples;
    DisplayImage picture;
};

const Frame& FrameOf(int which) {
    static Frame frames[3];
    Frame& f = frames[which];
    if (!f.samples.empty()) return f;
    static constexpr int kSides[3][2] = {{5472, 3648}, {14192, 10640}, {5472, 3648}};
    f.width = kSides[which][0];
    f.height = kSides[which][1];
    f.colour = which == 2;
    f.samples.resize(static_cast<std::size_t>(f.width) * f.height * (f.colour ? 3 : 1));
    std::mt19937 random(11);
    for (std::uint16_t& v : f.samples) v = static_cast<std::uint16_t>(200 + (random() % 3800));
    f.picture.width = f.width;
    f.picture.height = f.height;
    f.picture.stride = (static_cast<std::size_t>(f.width) * 3 + 3) / 4 * 4;
    f.picture.bytes.assign(f.picture.stride * f.height, 0);
    return f;
}

void SetLabel(benchmark::State& state, const Frame& f) {
    char label[48];
    std::snprintf(label, sizeof label, "%dx%d %s", f.width, f.height, f.colour ? "RGB" : "mono");
    state.SetLabel(label);
}

void BM_StretchRange(benchmark::State& state) {
    const Frame& f = FrameOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto range = StretchRange(f.samples, f.width, f.height, f.colour);
        benchmark::DoNotOptimize(range);
    }
    SetLabel(state, f);
}

void BM_StretchPicture(benchmark::State& state) {
    Frame& f = const_cast<Frame&>(FrameOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const bool ok =
            StretchDisplayImage(f.samples, f.width, f.height, f.colour, {200, 3999}, f.picture);
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    SetLabel(state, f);
}

// Both measurements run over the same frames, in the same order, as medians of 9.
void SameFramesAndRuns(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(2)->Arg(1);
    b->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)->UseRealTime();
}

BENCHMARK(BM_StretchRange)->Apply(SameFramesAndRuns);
BENCHMARK(BM_StretchPicture)->Apply(SameFramesAndRuns);

}  // namespace
}  // namespace nivora

BENCHMARK_MAIN();
