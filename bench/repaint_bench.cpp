// Repaint of a full-HD client area of the image canvas from a 20-megapixel display bitmap
// at the display ratios users pick most. bench/repaint_vs_pillow.py runs this next to the
// same resampling done by another library and prints the comparison.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "viewer/canvas_render.h"

namespace nivora {
namespace {

constexpr int kImageWidth = 5472;
constexpr int kImageHeight = 3648;
constexpr int kClientWidth = 1920;
constexpr int kClientHeight = 1080;

const DisplayImage& Bitmap() {
    static const DisplayImage image = [] {
        DisplayImage im;
        im.width = kImageWidth;
        im.height = kImageHeight;
        im.stride = static_cast<std::size_t>(kImageWidth) * 3;  // already a multiple of 4
        im.bottomUp = true;
        im.bytes.resize(im.stride * kImageHeight);
        // Smooth gradients with noise: neither flat nor pure noise, like a photograph.
        std::mt19937 random(7);
        for (int y = 0; y < kImageHeight; ++y) {
            std::uint8_t* row = im.bytes.data() + static_cast<std::size_t>(y) * im.stride;
            for (int x = 0; x < kImageWidth; ++x) {
                const unsigned noise = random() & 31;
                row[3 * x] = static_cast<std::uint8_t>((x / 23 + noise) & 255);
                row[3 * x + 1] = static_cast<std::uint8_t>((y / 15 + noise) & 255);
                row[3 * x + 2] = static_cast<std::uint8_t>(((x + y) / 37 + noise) & 255);
            }
        }
        return im;
    }();
    return image;
}

void BM_RepaintClient(benchmark::State& state) {
    CanvasState canvas;
    const DisplayImage& source = Bitmap();
    // The canvas owns its copy: one per run, made before the timed loop.
    canvas.image.width = source.width;
    canvas.image.height = source.height;
    canvas.image.stride = source.stride;
    canvas.image.bottomUp = source.bottomUp;
    canvas.image.bytes = source.bytes;
    canvas.ratio = static_cast<double>(state.range(0)) / 1000.0;
    auto raster = Raster::Create(kClientWidth, kClientHeight);
    if (!raster) {
        state.SkipWithError("no raster");
        return;
    }
    for (auto _ : state) {
        PaintCanvas(canvas, kClientWidth, kClientHeight, *raster);
        benchmark::DoNotOptimize(raster->Data());
        benchmark::ClobberMemory();
    }
    const Point display = CanvasDisplaySize(canvas);
    state.counters["out_w"] = std::min(display.x, kClientWidth);
    state.counters["out_h"] = std::min(display.y, kClientHeight);
}

// Ratios in thousandths: 0.05, 0.25, 0.333, 0.5, 1, 2, 10.
BENCHMARK(BM_RepaintClient)
    ->Arg(50)
    ->Arg(250)
    ->Arg(333)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
}  // namespace nivora

BENCHMARK_MAIN();
