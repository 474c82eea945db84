// The window thread's share of the viewer tick while a whole-frame region of a 151-megapixel
// RGB frame (seeded random 16-bit samples) is dragged: every 100 ms tick the region moves by
// a pixel, and the time each tick's region computation holds the window thread is recorded:
// RegionAnalysis (counts in the background, taken when ready) beside the plain
// HistogramComputer (counts inside the tick). Prints the longest and the median stall. Run
// under taskset for a core count. Not a test.
//
//   region_drag_bench [TICKS=40] [WIDTH=14192] [HEIGHT=10640]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "analysis/histogram_compute.h"
#include "analysis/region_analysis.h"
#include "platform/system/parallel_work.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace nivora;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    double longest = 0, median = 0;
};

template <class Tick>
Figures Drag(int ticks, const HistogramTickInputs& start, Tick tick) {
    std::vector<double> stalls;
    Figures f;
    HistogramTickInputs in = start;
    Clock::time_point next = Clock::now();
    for (int i = 0; i < ticks; ++i) {
        in.left = i % 2;  // whole frame, one column on or off
        in.right = in.width - 1 - (i / 2) % 2;
        const Clock::time_point t0 = Clock::now();
        tick(in);
        stalls.push_back(Ms(Clock::now() - t0));
        next += std::chrono::milliseconds(100);
        std::this_thread::sleep_until(next);
    }
    std::sort(stalls.begin(), stalls.end());
    f.longest = stalls.back();
    f.median = stalls[stalls.size() / 2];
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 40;
    const auto width = static_cast<std::uint16_t>(argc > 2 ? std::atoi(argv[2]) : 14192);
    const auto height = static_cast<std::uint16_t>(argc > 3 ? std::atoi(argv[3]) : 10640);
    PixelBuffer pixels(std::size_t{width} * height * 3);
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    for (auto& v : pixels) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        v = static_cast<std::uint16_t>(s >> 24);
    }
    HistogramTickInputs in;
    in.pixels = &pixels;
    in.width = width;
    in.height = height;
    in.isColour = true;
    in.regionOn = true;
    in.top = 0;
    in.bottom = height - 1;
    in.bits = 16;
    in.histogramOpen = true;

    auto histograms = MakeHistogramArrays();
    ImageRecord record;
    std::uint8_t pending = 1;

    HistogramComputer plain;
    const Figures before = Drag(ticks, in, [&](const HistogramTickInputs& t) {
        plain.Update(t, histograms, record, pending);
    });
    RegionAnalysis analysis;
    const Figures after = Drag(ticks, in, [&](const HistogramTickInputs& t) {
        analysis.Update(t, histograms, record, pending);
    });
    std::printf("cores %zu  %ux%u RGB, %d ticks of 100 ms\n", system::AffinityCores(), width,
                height, ticks);
    std::printf("  in the tick (HistogramComputer): longest %7.1f ms, median %7.1f ms\n",
                before.longest, before.median);
    std::printf("  background  (RegionAnalysis):    longest %7.1f ms, median %7.1f ms\n",
                after.longest, after.median);
    return 0;
}
