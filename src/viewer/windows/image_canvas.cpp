/*
 * Feeds one CanvasState that Paint later reads: loading, stretching and taking a picture all write
 * state_.image, while the setters change the region, lines, handle and colours around it. The
 * drawing rules themselves stay in the free functions called here.
 */
#include "viewer/windows/image_canvas.h"

#include "settings/app_settings.h"
#include "viewer/display_image_load.h"

namespace nivora {

bool CImageCanvas::LoadDisplayBitmap(const std::string& path) {
    return LoadDisplayImage(path, state_.image);
}

bool CImageCanvas::StretchContrast(std::span<const std::uint16_t> pixels, int width, int height,
                                   bool isColour, SampleRange range) {
    return StretchDisplayImage(pixels, width, height, isColour, range, state_.image);
}

bool CImageCanvas::TakePicture(const ImageRecord& record, DisplayImage& kept) {
    return TakeDisplayImage(record, kept, state_.image);
}

void CImageCanvas::SetRegion(const Region& region, double ratio) {
    SetCanvasRegion(state_, region, ratio);
}

// Moves the lines only; the visible flags keep their values, so a hidden line stays hidden.
void CImageCanvas::SetLines(std::int32_t hLineRow, std::int32_t vLineColumn) {
    state_.hLineRow = hLineRow;
    state_.vLineColumn = vLineColumn;
}

// Sets the flag and the index together, so HideHandle needs to clear only the flag.
void CImageCanvas::ShowHandle(std::int32_t handle) {
    state_.handleShown = 1;
    state_.handleIndex = handle;
}

void CImageCanvas::ReadStyles(const AppSettings& s) {
    ApplyCanvasStyles(state_, s.LINE_COLOR, s.BDR_COLOR, s.BDR_TYPE, s.MARK_COLOR);
}

void CImageCanvas::Paint(std::int32_t clientWidth, std::int32_t clientHeight,
                         Raster& target) const {
    PaintCanvas(state_, clientWidth, clientHeight, target);
}

}  // namespace nivora
