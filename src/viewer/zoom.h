#pragma once
// The arithmetic of a viewer's display size: the fifteen sizes of the context menu, the
// window offset that keeps an image point under a screen point while the size changes, the
// wheel's snapping and steps, Fit to Monitor, and the default-size text. Ratios arrive as
// numbers already read from their texts; the ratio texts themselves are ratio_text's.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw/raster.h"
#include "resources/display_ids.h"

namespace nivora {

struct MenuSize {
    int commandId;
    std::string_view menuText;
    std::string_view ratioText;
};

inline constexpr std::array<MenuSize, 15> kMenuSizes{{
    {display_ids::kCmdSize5, "   5%", "0.05"},
    {display_ids::kCmdSize10, "  10%", "0.10"},
    {display_ids::kCmdSize20, "  20%", "0.20"},
    {display_ids::kCmdSize30, "  30%", "0.30"},
    {display_ids::kCmdSize40, "  40%", "0.40"},
    {display_ids::kCmdSize50, "  50%", "0.50"},
    {display_ids::kCmdSize60, "  60%", "0.60"},
    {display_ids::kCmdSize70, "  70%", "0.70"},
    {display_ids::kCmdSize80, "  80%", "0.80"},
    {display_ids::kCmdSize90, "  90%", "0.90"},
    {display_ids::kCmdSize100, " 100%", "1.00"},
    {display_ids::kCmdSize150, " 150%", "1.50"},
    {display_ids::kCmdSize200, " 200%", "2.00"},
    {display_ids::kCmdSize500, " 500%", "5.00"},
    {display_ids::kCmdSize1000, "1000% ", "10.00"},
}};

// The menu size of a command id, or nullptr.
const MenuSize* MenuSizeOf(int commandId);

// Displayed size of an image side: truncate(side x ratio).
std::int32_t DisplayedLength(int side, double ratio);

// The viewer's client is never smaller than this on either side, so a picture that rounds
// to nothing (or to one pixel) still leaves a window to right-click; the canvas paints the
// background where the picture is not.
inline constexpr std::int32_t kMinimumClientSide = 32;
std::int32_t ClientLength(std::int32_t displayedLength);

// Shift of the window that keeps the image pixel under `clientPoint` at the same screen
// point when the ratio changes from oldRatio to newRatio; subtracted from the window
// position at the next re-layout.
Point FixedPointOffset(Point clientPoint, double oldRatio, double newRatio);

// One wheel step.
struct WheelStep {
    int percent = 0;         // the new size in percent (at least 1)
    bool clearBusy = false;  // the step hit the 1 % floor
    std::string ratioText;   // "%.3f" of percent / 100
};

// ratio: the current ratio; wholeRatio: its integer part as the ratio text reads
// (_wtoi); delta: the signed wheel amount.
WheelStep WheelZoomStep(double ratio, int wholeRatio, int delta);

// "Size: 55% (×0.55)" for the ratio text 0.550.
std::string WheelTooltipText(const std::string& ratioText);

inline constexpr int kWheelTooltipMilliseconds = 3000;

// Fit to Monitor. The window position is for the window frame; frameLeft is the frame's
// width left of the client area and frameTop its height above it (caption included).
struct FitToMonitorResult {
    std::string ratioText;
    bool widthBound = false;
    Point windowPosition;
};
FitToMonitorResult FitToMonitor(const Rect& workArea, int imageWidth, int imageHeight,
                                int frameLeft, int frameTop);

// The frame's extents on each side of the client (caption included in top).
struct FrameExtents {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Fit to Monitor on a desktop that keeps every frame on the screen (an X window manager
// pushes a caption placed above the screen back down, over the picture's top rows): the
// picture fits the work area less the frame, and the frame's edge lies on the work area's.
// The ratio is cut, not rounded, to its three decimals, so the picture never ends a pixel
// past the work area.
FitToMonitorResult FitToMonitorFramed(const Rect& workArea, int imageWidth, int imageHeight,
                                      const FrameExtents& frame);

// The IMG_SIZE text that Save as Default Size stores for the current ratio text: 0.550
// gives 0.55, 0.333 stays 0.333.
std::string DefaultSizeText(const std::string& displayRatio);

}  // namespace nivora
