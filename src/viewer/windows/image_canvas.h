#pragma once
// The image canvas of a viewer: the surface control that fills the viewer's client area.
// It holds the drawing state (with the only full-size 8-bit copy of the image, loaded from
// the display bitmap) and paints the exposed part of itself through the raster.

#include <span>
#include <string>

#include "imagefile/image_record.h"
#include "platform/draw/raster.h"
#include "viewer/canvas_render.h"
#include "viewer/contrast_stretch.h"

namespace nivora {

struct AppSettings;

class CImageCanvas {
  public:
    // Loads the display bitmap file. On failure nothing changes and false is returned;
    // on success the new picture replaces the old one.
    bool LoadDisplayBitmap(const std::string& path);
    // Rewrites the loaded picture from the samples, stretched to the range; loading the
    // display bitmap again gives the plain picture back. False when nothing was written.
    bool StretchContrast(std::span<const std::uint16_t> pixels, int width, int height,
                         bool isColour, SampleRange range);
    // The record's picture, from kept when it fits (see TakeDisplayImage), else its file.
    bool TakePicture(const ImageRecord& record, DisplayImage& kept);
    // The picture handed back (the canvas is empty until it takes one again), so that a live
    // viewer makes each frame's picture in the same memory.
    DisplayImage ReleasePicture() { return std::move(state_.image); }

    void SetRegion(const Region& region, double ratio);  // ratio and regionDisplay too
    void SetRatio(double ratio) { state_.ratio = ratio; }
    void SetLines(std::int32_t hLineRow, std::int32_t vLineColumn);
    void SetHLineVisible(bool on) { state_.hLineVisible = on ? 1 : 0; }
    void SetVLineVisible(bool on) { state_.vLineVisible = on ? 1 : 0; }
    void SetOverlay(bool on) { state_.overlayOn = on ? 1 : 0; }
    void ShowHandle(std::int32_t handle);
    void HideHandle() { state_.handleShown = 0; }
    // Viewing aids drawn over the picture; nullptr for none. The viewer owns them.
    void SetPalette(const GreyPalette* palette) { state_.palette = palette; }
    void SetMarks(const SaturationMarks* marks) { state_.marks = marks; }
    // Line, border and marker colours and the border type, from the settings texts.
    void ReadStyles(const AppSettings& settings);

    // Paints `target` (which covers the exposed part, in canvas pixels) for a canvas of
    // clientWidth x clientHeight pixels.
    void Paint(std::int32_t clientWidth, std::int32_t clientHeight, Raster& target) const;

    const CanvasState& State() const { return state_; }

  private:
    CanvasState state_;
};

}  // namespace nivora
