/*
 * Shows the image pixels around one centre, with their position and the viewer's figures as text.
 * On each timer tick Follow moves the centre to the pixel under the cursor, unless the loupe is
 * frozen, and Refresh then updates the window only if something it shows has changed. Painting
 * works out its layout anew from the viewer's present state. The loupe reads the viewer through a
 * reference throughout its life and reports its own end through LoupeClosed.
 */
#include "viewer/windows/pixel_loupe_window.h"

#include <algorithm>

#include "analysis/statistics_view_text.h"
#include "dialogs/windows/follow_hide_request.h"
#include "dialogs/windows/window_placement.h"
#include "platform/services/services.h"
#include "resources/pixel_loupe_template.h"
#include "slots/slot_signals.h"
#include "viewer/aids/aid_texts.h"
#include "viewer/windows/display_window.h"
#include "viewstate/ratio_text.h"

namespace nivora {

using namespace pixel_loupe_ids;

namespace {

// A size that is not in kLoupeSizes selects index 1, the second button.
int RadioOf(std::int32_t n) {
    for (std::size_t i = 0; i < kLoupeSizes.size(); ++i)
        if (kLoupeSizes[i] == n) return static_cast<int>(i);
    return 1;
}

}  // namespace

CPixelLoupe* CPixelLoupe::Open(CDisplay& viewer) {
    auto* w = new CPixelLoupe(viewer);
    if (!w->CreateModeless()) {
        delete w;  // never created, so it cannot delete itself
        return nullptr;
    }
    const services::ScreenMetrics m = services::GetScreenMetrics();
    PlaceBesideWindow(&viewer, w, m.screen.width, m.screen.height, PlaceSide::Right);
    // Beside a viewer low on the screen the loupe would hang below it: it is taller than most.
    const ui::Rect r = w->GetWindowRect();
    const ui::Rect& work = m.workArea;
    int left = r.left, top = r.top;
    // Moves the loupe back by its overhang, but never past the near edge of the work area, so an
    // oversized loupe keeps its top left corner visible. With a work area from 0 to 1040, a loupe
    // 600 high at top 700 would end at 1300, so its top becomes 440.
    if (r.right > work.right) left = static_cast<int>(std::max<std::int64_t>(work.left, work.right - r.Width()));
    if (r.bottom > work.bottom) top = static_cast<int>(std::max<std::int64_t>(work.top, work.bottom - r.Height()));
    if (left != r.left || top != r.top) w->SetWindowPos({left, top});
    w->Show();
    return w;
}

CPixelLoupe::CPixelLoupe(CDisplay& viewer) : ui::Dialog(PixelLoupeTemplate()), viewer_(viewer) {}

void CPixelLoupe::OnInitDialog() {
    SetTitle(" [" + std::to_string(viewer_.record.slot + 1) + " ]  Pixel Loupe");
    SetRadioIndex(kSize9, RadioOf(n_));
    SetItemText(kLegend, viewer_.record.isColour == 1
                             ? "Values at full depth: R, G, B from the top of each cell."
                             : "Values at full depth.");
    // Gives the loupe a pixel to show when the cursor is not over the image as it opens, since
    // Follow then leaves the centre alone.
    centre_ = {viewer_.record.width / 2, viewer_.record.height / 2};
    Follow();
    Refresh();
    SetTimer(kTimerId, kTickMilliseconds);
}

// The last centre stays whenever the loupe is frozen, or the cursor is outside the viewer's client
// area or not on an image pixel.
void CPixelLoupe::Follow() {
    if (frozen_) return;
    const ui::Point c = viewer_.ScreenToClient(services::CursorPos());
    const ui::Rect client = viewer_.GetClientRect();
    if (c.x < client.left || c.y < client.top || c.x >= client.right || c.y >= client.bottom)
        return;
    // The statistics readout's pixel: client y + 1, as the viewer's tick takes it.
    const ImagePixel p = ClientToImagePixel(c.x, c.y + 1, viewer_.record.width,
                                            viewer_.record.height, WToF(viewer_.record.displayRatio));
    if (p.inside) centre_ = {p.column, p.row};
}

void CPixelLoupe::Refresh() {
    std::string figures;
    // Until the first count there are no figures, and the empty text clears that item.
    if (const auto& f = viewer_.AidFiguresShown()) {
        figures = std::string(viewer_.regionOn ? "Region: " : "Image: ") +
                  SaturationText(f->saturation) + "   " + FocusText(f->focus) +
                  " (variance of the Laplacian)";
    }
    const std::string pixel =
        "X: " + std::to_string(centre_.x) + "  Y: " + std::to_string(centre_.y);
    const std::string state = frozen_ ? "Frozen: click the loupe to follow the mouse"
                                      : "Following the mouse: click the loupe to freeze";
    const LoupeSource src = viewer_.LoupeSourceNow();
    // The key joins what the loupe displays: position, size, state, figures, palette (by address),
    // marks and picture. Anything new that it draws must be added here, or a change to it alone
    // would not trigger a repaint.
    const std::string key = pixel + "|" + std::to_string(n_) + "|" + state + "|" + figures + "|" +
                            std::to_string(reinterpret_cast<std::uintptr_t>(src.palette)) + "|" +
                            std::to_string(src.marks) + "|" + viewer_.PictureKey();
    if (key == shownKey_) return;
    shownKey_ = key;
    SetItemText(kPixel, pixel);
    SetItemText(kState, state);
    SetItemText(kFigures, figures);
    InvalidateItem(kSurface);
}

std::optional<LoupeLayout> CPixelLoupe::CurrentLayout() const {
    const ui::Rect item = GetItemRect(kSurface);
    return LayoutLoupe(viewer_.LoupeSourceNow(), n_, centre_.x, centre_.y,
                       static_cast<std::int32_t>(item.Width()),
                       static_cast<std::int32_t>(item.Height()));
}

void CPixelLoupe::OnTimer(int id) {
    if (id != kTimerId) return;
    // Minimizing the main window hides the loupe with the viewers it belongs to.
    FollowHideRequest(*this, hide_, Signals().hideRequests[kHideViewers]);
    // Follow comes first so that a new centre is part of the key Refresh compares in the same
    // tick.
    Follow();
    Refresh();
}

void CPixelLoupe::OnCommand(int id) {
    if (id == kSize9 || id == kSize15 || id == kSize31) {
        // Relies on the three size ids being consecutive and in the order of kLoupeSizes.
        n_ = kLoupeSizes[static_cast<std::size_t>(id - kSize9)];
        Refresh();
    }
}

void CPixelLoupe::OnMouse(const ui::MouseEvent& event) {
    if (event.action != ui::MouseAction::Down || event.button != ui::MouseButton::Left) return;
    const ui::Rect item = GetItemRect(kSurface);
    const ui::Point c = event.client;
    if (c.x < item.left || c.y < item.top || c.x >= item.right || c.y >= item.bottom) return;
    // Refreshing at once shows the new state without waiting for a tick; after unfreezing, the
    // centre moves only at the next tick's Follow.
    frozen_ = !frozen_;
    Refresh();
}

// Reports Enter and Escape as handled without acting on them, so neither key closes the loupe.
bool CPixelLoupe::OnKeyFilter(const ui::KeyEvent& key) {
    return key.key == ui::key::kEnter || key.key == ui::key::kEscape;
}

void CPixelLoupe::OnPaintSurface(int controlId, Raster& raster, const ui::Rect& /*exposed*/) {
    if (controlId != kSurface) return;
    // With no layout to draw, the whole surface still gets a colour.
    if (const auto layout = CurrentLayout()) PaintLoupe(*layout, raster);
    else raster.Fill(kLoupeOutsideColour);
}

void CPixelLoupe::OnClose() { DestroyWindow(); }

// The viewer holds a plain pointer to the loupe, so it has to learn here that the window is going.
void CPixelLoupe::OnDestroy() { viewer_.LoupeClosed(this); }

}  // namespace nivora
