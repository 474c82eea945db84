// The background region count: the newest request wins, results come with their request,
// and what the viewer's fields and bins hold always belongs to one region. The background is
// a runner the test finishes by hand, so nothing here depends on timing.
#include "analysis/region_analysis.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "core/analysis/manual_runner.h"

namespace nivora {
namespace {

using testing_support::ManualRunner;

TEST(LatestRequest, OnlyTheNewestWaitingRequestIsComputed) {
    ManualRunner runner;
    std::vector<int> computed;
    LatestRequest<int, int> work(runner, [&](const int& r) {
        computed.push_back(r);
        return r * 10;
    });
    work.Ask(1);
    work.Ask(2);
    work.Ask(3);  // replaces 2, which never runs
    EXPECT_FALSE(work.Take().has_value());
    runner.Finish();
    auto first = work.Take();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->request, 1);
    EXPECT_EQ(first->result, 10);
    EXPECT_TRUE(work.Busy());  // 3 started on the take
    work.Ask(3);               // the running one: nothing new
    runner.Finish();
    auto second = work.Take();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->result, 30);
    EXPECT_FALSE(work.Busy());
    EXPECT_FALSE(work.Take().has_value());
    EXPECT_EQ(computed, (std::vector<int>{1, 3}));
}

struct Frame {
    PixelBuffer px;
    std::uint16_t w = 64, h = 48;
};

Frame RandomFrame() {
    Frame f;
    f.px.resize(std::size_t{f.w} * f.h);
    std::mt19937 rng(5);
    for (auto& v : f.px) v = static_cast<std::uint16_t>(rng() % 4096);
    return f;
}

HistogramTickInputs Whole(const Frame& f) {
    HistogramTickInputs in;
    in.pixels = &f.px;
    in.width = f.w;
    in.height = f.h;
    in.bits = 12;
    in.histogramOpen = true;
    return in;
}

HistogramTickInputs Region(const Frame& f, int l, int t, int r, int b) {
    HistogramTickInputs in = Whole(f);
    in.regionOn = true;
    in.left = l;
    in.top = t;
    in.right = r;
    in.bottom = b;
    return in;
}

// The viewer's fields after a tick.
struct Shown {
    HistogramArrays bins = MakeHistogramArrays();
    ImageRecord record;
    std::uint8_t pending = 1;
};

// Fields and bins both are those of `in`, counted the plain way.
void ExpectFiguresOf(const Shown& shown, const HistogramTickInputs& in) {
    HistogramComputer reference;
    Shown want;
    reference.Update(in, want.bins, want.record, want.pending);
    EXPECT_EQ(shown.record.statMin[0], want.record.statMin[0]);
    EXPECT_EQ(shown.record.statMax[0], want.record.statMax[0]);
    EXPECT_EQ(shown.record.statMean[0], want.record.statMean[0]);
    EXPECT_EQ(shown.record.statStd[0], want.record.statStd[0]);
    EXPECT_TRUE(shown.bins[0] == want.bins[0]);
    EXPECT_EQ(shown.pending, 0);
}

class RegionAnalysisTest : public ::testing::Test {
  protected:
    // Regions of more than 400 samples are counted in the background.
    RegionAnalysisTest() {
        auto r = std::make_unique<ManualRunner>();
        runner = r.get();
        analysis = std::make_unique<RegionAnalysis>(std::move(r), 400);
    }
    // True when the tick took a background count.
    bool Tick(const HistogramTickInputs& in) {
        return analysis->Update(in, shown.bins, shown.record, shown.pending);
    }
    Frame frame = RandomFrame();
    ManualRunner* runner = nullptr;
    std::unique_ptr<RegionAnalysis> analysis;
    Shown shown;
};

TEST_F(RegionAnalysisTest, SmallRegionsAreCountedInTheTick) {
    const HistogramTickInputs small = Region(frame, 3, 4, 22, 23);  // 400 samples
    EXPECT_FALSE(Tick(small));
    EXPECT_FALSE(runner->Started());
    EXPECT_TRUE(analysis->Shows(small));
    ExpectFiguresOf(shown, small);
}

TEST_F(RegionAnalysisTest, LargeRegionsAreTakenWhenReadyWithTheirOwnFigures) {
    const HistogramTickInputs whole = Whole(frame);
    Tick(whole);
    // Nothing counted yet: nothing written, the histogram still waits.
    EXPECT_TRUE(runner->Started());
    EXPECT_EQ(shown.record.statMax[0], 0);
    EXPECT_EQ(shown.pending, 1);
    Tick(whole);  // still running: the tick does not wait
    EXPECT_FALSE(analysis->Shows(whole));
    runner->Finish();
    EXPECT_TRUE(Tick(whole));
    EXPECT_FALSE(Tick(whole));  // taken once
    EXPECT_TRUE(analysis->Shows(whole));
    ExpectFiguresOf(shown, whole);

    // Dragged: A is counted while B and then C are asked; B is never counted, and until C
    // is ready the figures are all A's.
    const HistogramTickInputs a = Region(frame, 0, 0, 40, 40);
    const HistogramTickInputs b = Region(frame, 1, 1, 41, 41);
    const HistogramTickInputs c = Region(frame, 2, 2, 42, 42);
    Tick(a);
    Tick(b);
    ExpectFiguresOf(shown, whole);  // the last region counted, whole
    Tick(c);
    runner->Finish();
    Tick(c);
    ExpectFiguresOf(shown, a);
    EXPECT_TRUE(runner->Started());  // C, the newest
    runner->Finish();
    Tick(c);
    ExpectFiguresOf(shown, c);
    EXPECT_FALSE(analysis->Busy());
}

TEST_F(RegionAnalysisTest, ALateCountNeverReplacesNewerFigures) {
    const HistogramTickInputs large = Region(frame, 0, 0, 40, 40);
    const HistogramTickInputs small = Region(frame, 5, 5, 9, 9);
    Tick(large);
    Tick(small);  // counted at once while the large one still runs
    ExpectFiguresOf(shown, small);
    runner->Finish();
    EXPECT_FALSE(Tick(small));  // dropped
    ExpectFiguresOf(shown, small);
    EXPECT_TRUE(analysis->Shows(small));

    // Also when the tick wants a region not counted yet: the late count stays dropped.
    const HistogramTickInputs newerSmall = Region(frame, 6, 6, 10, 10);
    const HistogramTickInputs other = Region(frame, 1, 1, 41, 41);
    Tick(large);
    Tick(newerSmall);
    Tick(other);  // waits for the large count
    runner->Finish();
    EXPECT_FALSE(Tick(other));
    ExpectFiguresOf(shown, newerSmall);
    runner->Finish();
    EXPECT_TRUE(Tick(other));
    ExpectFiguresOf(shown, other);
}

}  // namespace
}  // namespace nivora

namespace nivora {
namespace {

TEST(ThreadRunner, WaitReturnsAfterTheWorkAndDoneFollows) {
    ThreadRunner runner;
    EXPECT_TRUE(runner.Done());
    int value = 0;
    runner.Start([&] { value = 7; });
    runner.Wait();
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(runner.Done());
}

}  // namespace
}  // namespace nivora
