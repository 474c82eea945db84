/*
 * Checks the generated demo images twice: first the camera frame's samples in memory, then all
 * three written files through the program's own preparation and loading. The frames come out the
 * same on each call, and the second test relies on that: it makes them anew and expects the pixels
 * read from disk to equal them exactly.
 */
#include "demo/demo_frames.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/temp_folder.h"
#include "imagefile/image_preparation.h"
#include "imagefile/source_pixels.h"

namespace nivora::demo {
namespace {

TEST(DemoFrames, CameraFrameIsTwelveBitWithNoiseAndOnlyItsHotPixelsAtTheTop) {
    const DemoFrame frame = MakeCameraFrame(200, 150);
    ASSERT_EQ(frame.samples.size(), 200u * 150u);
    EXPECT_EQ(MakeCameraFrame(200, 150).samples, frame.samples);  // the same on every build

    const std::vector<PixelPoint> hot = HotPixels(200, 150);
    std::size_t atTop = 0;
    // The comparison adds 1 for each sample at the maximum. As that count equals the number of hot
    // pixels, and each hot pixel is at the maximum, no other sample can be.
    for (std::uint16_t v : frame.samples) atTop += v == kMax12Bit;
    EXPECT_EQ(atTop, hot.size());
    for (const PixelPoint& p : hot) EXPECT_EQ(frame.samples[p.y * 200 + p.x], kMax12Bit);

    // A dark floor above zero, like a camera's black level, and a ramp that brightens to the
    // right; neighbours differ by noise.
    const auto [lo, hi] = std::minmax_element(frame.samples.begin(), frame.samples.end());
    EXPECT_GT(*lo, 100);
    EXPECT_EQ(*hi, kMax12Bit);
    // Averages a block of 10 by 10 samples, hence the division by 100, so that noise in single
    // pixels hardly moves the result.
    auto rowMean = [&](std::uint32_t x0) {
        double sum = 0;
        for (std::uint32_t y = 70; y < 80; ++y)
            for (std::uint32_t x = x0; x < x0 + 10; ++x) sum += frame.samples[y * 200 + x];
        return sum / 100;
    };
    EXPECT_GT(rowMean(180), rowMean(10) + 1500);
    std::size_t steps = 0;
    // A row of 200 has 199 neighbouring pairs; a smooth ramp without noise would repeat values and
    // could fall short of 150 changes.
    for (std::uint32_t x = 1; x < 200; ++x)
        steps += frame.samples[75 * 200 + x] != frame.samples[75 * 200 + x - 1];
    EXPECT_GT(steps, 150u);
}

TEST(DemoFrames, WrittenFilesReadBackAsTheFramesThroughTheProgramsReaders) {
    testing_support::TempFolder dir("nivora_demo");
    ASSERT_TRUE(dir.ok());
    ASSERT_TRUE(WriteDemoFrames(dir.path()));
    // These sizes must match what WriteDemoFrames writes, or the width and height checks below
    // fail.
    const DemoFrame camera = MakeCameraFrame(1280, 960);
    const DemoFrame chart = MakeColourChart(640, 480);

    struct Row {
        const char* file;
        std::uint32_t validBits;  // as the automatic detection finds them
        const DemoFrame* frame;
    };
    const Row rows[] = {
        {kCameraUpperFile, 12, &camera},
        {kCameraLowFile, 16, &camera},  // low-bit data look like full 16-bit data
        {kColourFile, 0, &chart},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        PreparationInput input;
        input.path = dir.path() + "/" + r.file;
        input.automatic = true;
        ImageRecord record;
        // Has to come first: it fills the record that the loading below takes.
        ASSERT_TRUE(PrepareImageFiles(input, record).ok());
        EXPECT_EQ(record.width, r.frame->width);
        EXPECT_EQ(record.height, r.frame->height);
        EXPECT_EQ(record.isColour != 0, r.frame->isColour);
        EXPECT_EQ(record.validBits, r.validBits);
        PixelBuffer pixels;
        ASSERT_TRUE(LoadPixelsFromSource(input, record, pixels));
        EXPECT_TRUE(pixels == r.frame->samples);
    }
}

}  // namespace
}  // namespace nivora::demo
