// The viewer's viewing aids: the saturation marks, the pseudo-colour tables, the pixel loupe
// and their figures. Each is a step after the described picture; with all of them off the
// canvas paints exactly as it does without them, and nothing here touches the samples, the
// measurements or any file.

#include "analysis/level_depth.h"
#include "platform/services/services.h"
#include "resources/display_template.h"
#include "viewer/aids/aid_texts.h"
#include "viewer/windows/display_window.h"
#include "viewer/windows/pixel_loupe_window.h"

namespace nivora {

using namespace display_ids;

namespace {

struct TableItem {
    int id;
    PseudoColour table;
};
constexpr TableItem kTableItems[] = {
    {kCmdPseudoGrey, PseudoColour::Grey},
    {kCmdPseudoInferno, PseudoColour::Inferno},
    {kCmdPseudoViridis, PseudoColour::Viridis},
    {kCmdPseudoHiLo, PseudoColour::HiLo},
};

// The top of the valid range comes from the image's level depth alone, so the marks and the
// count follow whatever decides the valid bits.
std::uint16_t TopOf(const ImageRecord& record) { return SaturationTop(LevelDepth(record)); }

void MarkItems(std::vector<ui::MenuItem>& items, int id, bool checked) {
    for (ui::MenuItem& item : items) {
        if (item.id == id) item.checked = checked;
        if (!item.submenu.empty()) MarkItems(item.submenu, id, checked);
    }
}

}  // namespace

void CDisplay::UseAidFiguresForTesting(std::unique_ptr<BackgroundRunner> runner) {
    aidFigures_->Stop();
    aidFigures_ = std::make_unique<AidFigureAnalysis>(std::move(runner));
}

AidFigureInputs CDisplay::AidInputs() const {
    AidFigureInputs in;
    in.pixels = &pixels;
    in.width = record.width;
    in.height = record.height;
    in.isColour = record.isColour == 1;
    in.regionOn = regionOn != 0;
    if (in.regionOn) in.region = regionRect;
    in.top = TopOf(record);
    in.frame = shownFrame_;
    return in;
}

LoupeSource CDisplay::LoupeSourceNow() const {
    LoupeSource s;
    s.frame = SampleFrame{pixels, record.width, record.height, record.isColour == 1};
    s.picture = &canvas.State().image;
    s.palette = canvas.State().palette;
    s.marks = saturationOn_;
    s.top = TopOf(record);
    return s;
}

std::string CDisplay::PictureKey() const {
    // The canvas picture changes only with the contrast item and the region it stretches to.
    std::string key = contrast_.On() ? "stretch" : "plain";
    if (contrast_.On() && regionOn) {
        key += " " + std::to_string(regionRect.left) + "," + std::to_string(regionRect.top) + "," +
               std::to_string(regionRect.right) + "," + std::to_string(regionRect.bottom);
    }
    return key;
}

void CDisplay::LoupeClosed(const CPixelLoupe* loupe) {
    if (loupe_ == loupe) loupe_ = nullptr;
}

void CDisplay::MarkAidItems(std::vector<ui::MenuItem>& items) const {
    MarkItems(items, kCmdShowSaturation, saturationOn_);
    for (const TableItem& t : kTableItems) MarkItems(items, t.id, pseudoColour_ == t.table);
}

std::vector<int> CDisplay::GreyedAidItems() const {
    std::vector<int> greyed;
    // The tables colour grey values; a colour picture has none.
    if (record.isColour == 1) {
        for (const TableItem& t : kTableItems)
            if (t.table != PseudoColour::Grey) greyed.push_back(t.id);
    }
    if (loupe_ != nullptr) greyed.push_back(kCmdPixelLoupe);
    return greyed;
}

bool CDisplay::RunAidCommand(int id) {
    if (id == kCmdShowSaturation) {
        saturationOn_ = !saturationOn_;
        if (saturationOn_) {
            marks_.Set(SampleFrame{pixels, record.width, record.height, record.isColour == 1},
                       TopOf(record));
        }
        canvas.SetMarks(saturationOn_ ? &marks_ : nullptr);
        if (!saturationOn_) marks_.Set({}, 0);  // its kept marks are not needed any more
        TickAids();
        InvalidateItem(kCanvas);
        return true;
    }
    for (const TableItem& t : kTableItems) {
        if (id != t.id) continue;
        if (record.isColour == 1 && t.table != PseudoColour::Grey) return true;
        pseudoColour_ = t.table;
        palette_ = PaletteOf(t.table);
        canvas.SetPalette(palette_ ? &*palette_ : nullptr);
        InvalidateItem(kCanvas);
        return true;
    }
    if (id == kCmdPixelLoupe) {
        if (loupe_ == nullptr) loupe_ = CPixelLoupe::Open(*this);
        TickAids();
        return true;
    }
    return false;
}

std::string CDisplay::AidTitle() const {
    std::string title = captionText;
    if (saturationOn_) {
        if (const auto& f = aidFigures_->Figures()) title += AidCaptionSuffix(f->saturation, f->focus);
    }
    return title;
}

void CDisplay::TickAids() {
    if (saturationOn_ || loupe_ != nullptr) aidFigures_->Update(AidInputs());
    // The described caption stays as it is while the marks are off.
    const std::string title = AidTitle();
    if (title != aidTitleShown_) {
        aidTitleShown_ = title;
        SetTitle(title);
    }
}

void CDisplay::CloseAids() {
    aidFigures_->Stop();  // a count in the background reads the samples
    if (loupe_ != nullptr) loupe_->DestroyWindow();
    loupe_ = nullptr;
}

}  // namespace nivora
