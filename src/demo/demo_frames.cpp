/*
 * Computes two synthetic test images and writes them as three files. The camera frame is
 * monochrome 12-bit data with shading, noise and a few full-scale pixels, and is saved twice with
 * different bit depths in the header; the colour chart is saved as a BMP. Nothing depends on the
 * clock or on outside input, so a given size yields the same noise sequence on each run.
 */
#include "demo/demo_frames.h"

#include <algorithm>
#include <cmath>

#include "imagefile/bmp_writer.h"
#include "imagefile/image_save.h"

namespace nivora::demo {
namespace {

// A fixed-seed generator of our own: std's distributions differ between libraries, and the
// demo frames (and the screenshots made from them) must not.
class NoiseSource {
  public:
    // The seed must not be zero: shifts and exclusive-ors of zero give zero, and the generator
    // would never leave it.
    explicit NoiseSource(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 32);
    }
    // Roughly normal with the given spread: the sum of four uniform values.
    double Gaussian(double sigma) {
        // Four uniform values have a mean sum of 2 and a variance of 4/12, so subtracting 2 and
        // multiplying by the root of 3 gives a deviation of sigma. The result stays within about
        // 3.46 sigma, or 62.4 for sigma 18.
        double sum = 0;
        for (int i = 0; i < 4; ++i) sum += Next() / 4294967296.0;
        return (sum - 2.0) * sigma * std::sqrt(3.0);
    }

  private:
    std::uint64_t state_;
};

std::uint16_t Clamp(double v, double top) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0, top)));
}

}  // namespace

// Places are in thousandths of the frame, so they scale with it and stay inside any frame that is
// not empty: {137, 211} in 1280 x 960 is pixel (175, 202). The product is taken in 64 bits so that
// it cannot overflow.
std::vector<PixelPoint> HotPixels(std::uint32_t width, std::uint32_t height) {
    static constexpr std::uint32_t kPlaces[][2] = {{137, 211}, {702, 143}, {421, 618},
                                                   {866, 790}, {248, 877}, {590, 405}};
    std::vector<PixelPoint> points;
    if (width == 0 || height == 0) return points;
    for (const auto& p : kPlaces) {
        points.push_back({static_cast<std::uint32_t>(std::uint64_t{width} * p[0] / 1000),
                          static_cast<std::uint32_t>(std::uint64_t{height} * p[1] / 1000)});
    }
    return points;
}

DemoFrame MakeCameraFrame(std::uint32_t width, std::uint32_t height) {
    DemoFrame frame{width, height, false, std::vector<std::uint16_t>(std::size_t{width} * height)};
    // Noise is drawn once per pixel in row order, so changing the loops or adding a draw alters
    // every later pixel.
    NoiseSource noise(0x5EED'CAFE'F00Dull);
    const double cx = width / 2.0, cy = height / 2.0;
    const double reach = cx * cx + cy * cy;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const double dx = x - cx, dy = y - cy;
            // Light falling off towards the corners, over a left-to-right ramp and a bright
            // disk that makes a region worth measuring.
            const double vignette = 1.0 - 0.45 * (dx * dx + dy * dy) / reach;
            // Runs from 260 at the left edge to 2860 at the right; the max avoids dividing by zero
            // in a frame one pixel wide.
            double level = 260.0 + 2600.0 * x / std::max(1u, width - 1);
            const double ox = x - width * 0.3, oy = y - height * 0.6;
            if (ox * ox + oy * oy < std::pow(std::min(width, height) * 0.12, 2)) level += 900;
            const double v = level * vignette + 64.0 + noise.Gaussian(18.0);
            // Stopping one below kMax12Bit leaves full scale to the hot pixels alone. They are set
            // after the loop, which would otherwise overwrite them.
            frame.samples[std::size_t{y} * width + x] = Clamp(v, kMax12Bit - 1);
        }
    }
    for (const PixelPoint& p : HotPixels(width, height))
        frame.samples[std::size_t{p.y} * width + p.x] = kMax12Bit;
    return frame;
}

DemoFrame MakeColourChart(std::uint32_t width, std::uint32_t height) {
    DemoFrame frame{width, height, true,
                    std::vector<std::uint16_t>(std::size_t{width} * height * 3)};
    // The bars take the bottom fifth: at height 480 they start at row 384. Below height 5 the
    // division gives 0 and there are none.
    const std::uint32_t barsTop = height - height / 5;
    static constexpr std::uint8_t kBars[][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255},
                                                {0, 255, 0},     {255, 0, 255}, {255, 0, 0},
                                                {0, 0, 255},     {0, 0, 0}};  // R, G, B
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            double rgb[3];
            if (y >= barsTop) {
                // Eight equal bars: at width 640 each is 80 pixels wide, and x = 639 still gives
                // index 7.
                const auto& bar = kBars[std::size_t{x} * 8 / width];
                for (int c = 0; c < 3; ++c) rgb[c] = bar[c];
            } else {
                // Hue around the circle from left to right, fading to grey downwards.
                const double hue = 6.0 * x / width;
                const double fade = static_cast<double>(y) / std::max(1u, barsTop - 1);
                for (int c = 0; c < 3; ++c) {
                    // Each channel's hue is shifted by a third of the circle; adding 6 keeps
                    // fmod's argument positive. At hue 0, d is 0, 4 and 2, which gives 1, 0 and 0:
                    // pure red.
                    const double d = std::fmod(hue + 6.0 - 2.0 * c, 6.0);
                    const double pure = std::clamp(std::abs(d - 3.0) - 1.0, 0.0, 1.0);
                    rgb[c] = 255.0 * (pure * (1.0 - fade) + 0.5 * fade);
                }
            }
            std::uint16_t* px = &frame.samples[(std::size_t{y} * width + x) * 3];
            // Samples are stored blue first, the reverse of rgb and kBars.
            px[0] = Clamp(rgb[2], 255);
            px[1] = Clamp(rgb[1], 255);
            px[2] = Clamp(rgb[0], 255);
        }
    }
    return frame;
}

bool WriteDemoFrames(const std::string& folder) {
    const DemoFrame camera = MakeCameraFrame(1280, 960);
    const DemoFrame chart = MakeColourChart(640, 480);
    SaveImageHeader upper;
    upper.width = static_cast<std::uint16_t>(camera.width);
    upper.height = static_cast<std::uint16_t>(camera.height);
    upper.bitsPerSample = 12;  // the writer moves them to the top of the 16-bit words
    SaveImageHeader low = upper;
    low.bitsPerSample = 16;  // written as they are: 0 to 4095 in 16-bit words
    // Stops at the first file that fails; those written before it stay in the folder.
    return WriteTiff(folder + "/" + kCameraUpperFile, camera.samples, upper, 16) &&
           WriteTiff(folder + "/" + kCameraLowFile, camera.samples, low, 16) &&
           WriteBmp24(folder + "/" + kColourFile, chart.samples, chart.width, chart.height);
}

}  // namespace nivora::demo
