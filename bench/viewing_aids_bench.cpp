// What the viewing aids add to a repaint of the image canvas, and what their figures cost, on
// a 20-megapixel frame (5472 x 3648) like a camera's: a 12-bit gradient with noise and a few
// clipped spots, and a frame of uniform noise. Every repaint with an aid is timed beside the
// same repaint without it, alternately, and the medians are compared; the figures (saturation
// count and focus figure of the whole frame, as the background count runs them) are compared
// with the viewer's tick of 100 ms. Run under taskset for 1, 2 or all cores:
//   taskset -c 0-1 build-bench/bin/viewing_aids_bench

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "analysis/aid_figures.h"
#include "platform/system/parallel_work.h"
#include "viewer/aids/loupe_layout.h"
#include "viewer/aids/pseudo_colour.h"
#include "viewer/canvas_render.h"
#include "viewstate/aids/saturation_marks.h"

namespace nivora {
namespace {

constexpr int kW = 5472;
constexpr int kH = 3648;
constexpr int kClientW = 1920;
constexpr int kClientH = 1080;
constexpr int kRounds = 15;

struct Frame {
    const char* name;
    PixelBuffer samples;
    DisplayImage picture;  // the canvas's grey copy, as a monochrome viewer holds it
};

Frame MakeFrame(bool camera) {
    Frame f;
    f.name = camera ? "camera-like" : "random";
    f.samples.resize(std::size_t{kW} * kH);
    std::mt19937 random(camera ? 11 : 12);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            std::uint32_t v;
            if (camera) {
                v = 200 + (x * 3000) / kW + (y * 600) / kH + (random() % 64);
                // Clipped highlights: a few round spots at the top of the range.
                const int dx = x % 900 - 450, dy = y % 700 - 350;
                if (dx * dx + dy * dy < 60 * 60) v = 4095;
                if (y % 1500 == 7) v = 0;  // a dead row now and then
            } else {
                v = random() % 4096;
            }
            f.samples[static_cast<std::size_t>(y) * kW + x] = static_cast<std::uint16_t>(std::min(v, 4095u));
        }
    }
    f.picture.width = kW;
    f.picture.height = kH;
    f.picture.channels = 1;
    f.picture.stride = kW;
    f.picture.bottomUp = false;
    f.picture.bytes.resize(std::size_t{kW} * kH);
    for (std::size_t i = 0; i < f.samples.size(); ++i)
        f.picture.bytes[i] = static_cast<std::uint8_t>(f.samples[i] >> 4);
    return f;
}

double Ms(const std::function<void()>& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace
}  // namespace nivora

int main() {
    using namespace nivora;
    std::printf("cores %zu, frame %d x %d, client %d x %d, medians of %d alternating runs\n",
                system::AffinityCores(), kW, kH, kClientW, kClientH, kRounds);
    auto raster = Raster::Create(kClientW, kClientH);
    const GreyPalette inferno = *PaletteOf(PseudoColour::Inferno);
    for (const bool camera : {true, false}) {
        Frame f = MakeFrame(camera);
        CanvasState canvas;
        canvas.image = std::move(f.picture);
        SaturationMarks marks;
        marks.Set({f.samples, kW, kH, false}, 4095);
        std::printf("\n%s frame\n", f.name);
        std::printf("%-22s %7s %10s %10s %8s\n", "aid", "ratio", "plain ms", "aid ms", "extra");
        // Fit to a full-HD monitor, a third, actual size and enlarged.
        for (const double ratio : {0.285, 0.333, 1.0, 4.0}) {
            canvas.ratio = ratio;
            struct Aid {
                const char* name;
                const GreyPalette* palette;
                const SaturationMarks* marks;
            } aids[] = {{"pseudo-colour", &inferno, nullptr},
                        {"saturation", nullptr, &marks},
                        {"both", &inferno, &marks}};
            for (const Aid& aid : aids) {
                std::vector<double> plain, with;
                // The first paint with the marks at a new size works them out once.
                canvas.palette = aid.palette;
                canvas.marks = aid.marks;
                const double first = Ms([&] { PaintCanvas(canvas, kClientW, kClientH, *raster); });
                for (int i = 0; i < kRounds; ++i) {
                    canvas.palette = nullptr;
                    canvas.marks = nullptr;
                    plain.push_back(Ms([&] { PaintCanvas(canvas, kClientW, kClientH, *raster); }));
                    canvas.palette = aid.palette;
                    canvas.marks = aid.marks;
                    with.push_back(Ms([&] { PaintCanvas(canvas, kClientW, kClientH, *raster); }));
                }
                const double p = Median(plain), a = Median(with);
                std::printf("%-22s %7.3f %10.2f %10.2f %7.1f%%", aid.name, ratio, p, a,
                            100.0 * (a - p) / p);
                if (aid.marks != nullptr) std::printf("   (first paint of the frame %.1f ms)", first);
                std::printf("\n");
            }
            marks.Set({f.samples, kW, kH, false}, 4095);  // found again, to time the first paint
        }
        std::vector<double> figures;
        AidFigureInputs in{&f.samples, kW, kH, false, false, {}, 4095};
        for (int i = 0; i < 7; ++i) figures.push_back(Ms([&] { (void)CountAidFigures(in); }));
        std::printf("figures of the whole frame (saturation count + focus figure): %.1f ms "
                    "(tick 100 ms)\n",
                    Median(figures));
        std::vector<double> loupe;
        LoupeSource src;
        src.frame = {f.samples, kW, kH, false};
        src.picture = &canvas.image;
        src.top = 4095;
        auto surface = Raster::Create(652, 652);
        for (int i = 0; i < 15; ++i) {
            loupe.push_back(Ms([&] {
                const auto layout = LayoutLoupe(src, 31, 2000 + i, 1500, 652, 652);
                PaintLoupe(*layout, *surface);
            }));
        }
        std::printf("loupe 31 x 31, layout and paint: %.2f ms\n", Median(loupe));
    }
    return 0;
}
