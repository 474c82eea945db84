#pragma once
// Demo frames that show a newcomer what the program is for: a camera-like 12-bit frame
// (a lit gradient with vignetting, sensor noise and a few hot pixels) and a colour chart.
// They are made at build time with the program's own writers, so the same bytes come out on
// every machine.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nivora::demo {

struct DemoFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool isColour = false;
    // Top-down; B, G, R per pixel for colour. Mono samples are 12-bit (0 to 4095), colour
    // samples 8-bit.
    std::vector<std::uint16_t> samples;
};

struct PixelPoint {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

inline constexpr std::uint16_t kMax12Bit = 4095;

// Where the camera frame's hot pixels are, as fractions of its sides in thousandths, so a
// frame of any size has them at the same relative places.
std::vector<PixelPoint> HotPixels(std::uint32_t width, std::uint32_t height);

DemoFrame MakeCameraFrame(std::uint32_t width, std::uint32_t height);
DemoFrame MakeColourChart(std::uint32_t width, std::uint32_t height);

// The file names written into the demo folder.
inline constexpr const char* kCameraUpperFile = "demo-mono12.tif";    // 12 bits in the top
inline constexpr const char* kCameraLowFile = "demo-mono12-low.tif";  // 12 bits in the low
inline constexpr const char* kColourFile = "demo-rgb.bmp";

// Writes the three demo files into folder (which must exist). The camera frame is written
// twice as 16-bit TIFF: once with its 12 bits at the top of each 16-bit word, once in the
// low bits as many cameras store Mono12. False when a file cannot be written.
bool WriteDemoFrames(const std::string& folder);

}  // namespace nivora::demo
