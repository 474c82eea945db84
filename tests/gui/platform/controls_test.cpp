// Controls by id, the colour button's looks and the exposed-only surface painting.
#include <gtest/gtest.h>

#include "gui/platform/test_windows.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "platform/ui/button_look.h"

namespace nivora {
namespace {

using harness::Harness;
using test::ProbeWindow;
using test::SampleTemplate;

TEST(DialogUnits, ConvertWithFixedBaseUnits) {
    const struct {
        int du, x, y;
    } rows[] = {{0, 0, 0},    {1, 2, 2},       {4, 6, 7},   {8, 12, 13},
                {14, 21, 23}, {251, 377, 408}, {-3, -5, -5}};
    for (const auto& r : rows) {
        EXPECT_EQ(ui::DialogUnitsToPixelsX(r.du), r.x) << r.du;
        EXPECT_EQ(ui::DialogUnitsToPixelsY(r.du), r.y) << r.du;
    }
}

TEST(Controls, TemplatePlacesAndStates) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    EXPECT_EQ(w->GetItemRect(1), (ui::Rect{15, 146, 15 + 75, 146 + 23}));
    EXPECT_EQ(w->GetItemText(10), "start");
    EXPECT_FALSE(w->IsItemEnabled(80));
    EXPECT_TRUE(w->IsItemEnabled(1));
    EXPECT_FALSE(w->HasItem(12345));
    EXPECT_EQ(w->GetItemText(12345), "");
    EXPECT_FALSE(w->IsVisible()) << "a modeless window stays hidden until shown";
}

TEST(Controls, CheckBoxAndRadioGroups) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->Show();
    EXPECT_EQ(w->GetRadioIndex(40), -1);
    harness::Click(*w, 41);
    harness::Click(*w, 43);  // another group
    EXPECT_EQ(w->GetRadioIndex(40), 1);
    EXPECT_EQ(w->GetRadioIndex(43), 0);
    harness::Click(*w, 41);  // a checked radio stays checked
    EXPECT_EQ(w->GetRadioIndex(40), 1);
    w->SetRadioIndex(40, 2);
    EXPECT_FALSE(w->IsItemChecked(41));
    EXPECT_TRUE(w->IsItemChecked(42));
    w->SetRadioIndex(40, -1);
    EXPECT_EQ(w->GetRadioIndex(40), -1);
    harness::Click(*w, 30);
    EXPECT_TRUE(w->IsItemChecked(30));
    harness::Click(*w, 30);
    EXPECT_FALSE(w->IsItemChecked(30));
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "command 41"), 2);
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "command 30"), 2);
}

TEST(Controls, SortedComboInsertsInOrderAndReportsTheUsersChoice) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->Show();
    for (const char* item : {"     100%", "      50%", "    1000%", "       5%"})
        w->ComboAddString(50, item);
    std::vector<std::string> items;
    for (int i = 0; i < w->ComboGetCount(50); ++i) items.push_back(w->ComboGetString(50, i));
    // Right-aligned texts sort in numeric order.
    EXPECT_EQ(items,
              (std::vector<std::string>{"       5%", "      50%", "     100%", "    1000%"}));
    EXPECT_EQ(w->ComboGetCurSel(50), -1);
    w->ComboSetCurSel(50, 2);
    EXPECT_EQ(w->GetItemText(50), "     100%");
    EXPECT_EQ(w->ComboGetCurSel(50), 2);
    w->SetItemText(50, "      75%");
    EXPECT_EQ(w->ComboGetCurSel(50), -1) << "a typed size is not a list item";
    EXPECT_TRUE(harness::SelectComboItem(*w, 50, 1));
    EXPECT_EQ(w->ComboGetCurSel(50), 1);
    EXPECT_EQ(w->log.back(), "select 50");
    harness::PressKey(*w, ui::key::kEnter);
    EXPECT_EQ(w->ComboGetCount(50), 4) << "Enter must not add the edit text to the list";
}

ui::Rgb PixelAt(const ui::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return ui::Rgb{image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

TEST(ColorButton, PaintsFaceAndRaisedEdgeOfEachLook) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->Show();
    const struct {
        ButtonLook look;
        ui::Rgb topLeft, bottomRight, inner;
    } rows[] = {
        {ButtonLook::Ready, {227, 227, 227}, {105, 105, 105}, {255, 255, 255}},
        {ButtonLook::Unavailable, {204, 204, 204}, {204, 204, 204}, {204, 204, 204}},
        {ButtonLook::Editing, {227, 227, 227}, {105, 105, 105}, {255, 255, 255}},
    };
    for (const auto& r : rows) {
        w->SetButtonLook(60, r.look);
        EXPECT_EQ(w->IsItemEnabled(60), r.look.enabled);
        const ui::Image img = harness::GrabItem(*w, 60);
        ASSERT_EQ(img.width, 69);
        ASSERT_EQ(img.height, 23);
        EXPECT_EQ(PixelAt(img, 0, 0), r.topLeft);
        EXPECT_EQ(PixelAt(img, img.width - 1, img.height - 1), r.bottomRight);
        EXPECT_EQ(PixelAt(img, 1, 1), r.inner);
        EXPECT_EQ(PixelAt(img, 3, 3), r.look.face) << "face";
    }
}

// Rows and columns of a grabbed control that hold text (dark pixels on the light face).
struct Ink {
    int firstColumn = -1;
    int lastColumn = -1;
    int lastRow = -1;
};
Ink InkOf(const ui::Image& img) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 3;
            if (img.rgb[i] + img.rgb[i + 1] + img.rgb[i + 2] < 300) {
                if (ink.firstColumn < 0 || x < ink.firstColumn) ink.firstColumn = x;
                ink.lastColumn = std::max(ink.lastColumn, x);
                ink.lastRow = std::max(ink.lastRow, y);
            }
        }
    return ink;
}

TEST(Controls, OneLineLabelsKeepTheirWholeTextOnTheirLine) {
    // The templates are measured for a narrower font than the desktop's: a one-line label
    // must show its last word (not wrap it out of sight, not cut it at the edge).
    Harness h;
    using K = ui::ControlKind;
    ui::DialogTemplate t{905,
                         "Labels",
                         200,
                         80,
                         {
                             {1, K::Label, 9, 10, 109, 8, "Image File Viewer and Analyzer", 0},
                             {2, K::Label, 9, 25, 38, 8, "", 0},
                             {3, K::Label, 9, 40, 60, 8, "", 0},
                             {4, K::Label, 9, 55, 60, 20, "", 0},
                         }};
    auto* w = new ProbeWindow(t);
    w->CreateModeless();
    w->SetItemText(2, "Display Size");
    w->SetItemText(3, "Nivora  (Ver. 2.00)");
    w->SetItemFont(3, true, false);
    w->Show();
    for (int id : {1, 2, 3}) {
        const ui::Image img = harness::GrabItem(*w, id);
        const Ink ink = InkOf(img);
        // The dialog's one font is as narrow as its widest text needs, so a label may end
        // short of its edge, but never before its last word.
        EXPECT_GT(ink.lastColumn, img.width * 70 / 100) << "label " << id << " lost its last word";
        EXPECT_LT(ink.lastColumn, img.width - 1) << "label " << id << " is cut at its edge";
    }
    // A label with room for more lines still wraps.
    w->SetItemText(4, "Image File Viewer and Analyzer");
    const ui::Image tall = harness::GrabItem(*w, 4);
    EXPECT_GT(InkOf(tall).lastRow, tall.height / 2);
}

TEST(Controls, CheckBoxAndRadioCaptionsAreNotCutAtTheirEdge) {
    // Same cause as for labels, but a check box or radio never wraps: its caption used to
    // run past the box and lose its last letters (" 256 Level Binnii").
    Harness h;
    using K = ui::ControlKind;
    ui::DialogTemplate t{906,
                         "Boxes",
                         200,
                         60,
                         {
                             {1, K::CheckBox, 14, 7, 73, 10, " 256 Level Binning", 0},
                             {2, K::Radio, 14, 22, 50, 10, "256 Levels", ui::kGroupStart},
                             {3, K::CheckBox, 14, 37, 40, 10, "", 0},
                         }};
    auto* w = new ProbeWindow(t);
    w->CreateModeless();
    w->SetItemText(3, "Level Cursor ON");
    w->Show();
    for (int id : {1, 2, 3}) {
        const ui::Image img = harness::GrabItem(*w, id);
        const Ink ink = InkOf(img);
        EXPECT_GT(ink.lastColumn, img.width * 70 / 100) << "button " << id << " lost its last word";
        EXPECT_LT(ink.lastColumn, img.width - 1) << "button " << id << " is cut at its edge";
    }
}

TEST(Controls, ShortNumberEditsShowTheirWholeNumber) {
    // The level boxes of the analysis windows are 25 dialog units wide: a five-digit level
    // used to lose parts of its first and last digits to the frame.
    Harness h;
    using K = ui::ControlKind;
    ui::DialogTemplate t{907,
                         "Edits",
                         120,
                         60,
                         {
                             {1, K::Edit, 45, 7, 25, 14, "", ui::kAlignCenter},
                             {2, K::Edit, 43, 27, 26, 14, "65535", ui::kAlignCenter},
                         }};
    auto* w = new ProbeWindow(t);
    w->CreateModeless();
    w->SetItemText(1, "32768");
    w->Show();
    for (int id : {1, 2}) {
        const ui::Image img = harness::GrabItem(*w, id);
        // The frame's own dark edge is in the outer two columns; the digits must stay inside it.
        ui::Image inner = img;
        for (int y = 0; y < inner.height; ++y)
            for (int x : {0, 1, inner.width - 2, inner.width - 1}) {
                const std::size_t i = (static_cast<std::size_t>(y) * inner.width + x) * 3;
                inner.rgb[i] = inner.rgb[i + 1] = inner.rgb[i + 2] = 255;
            }
        const Ink ink = InkOf(inner);
        EXPECT_GT(ink.firstColumn, 2) << "edit " << id << " cuts its first digit";
        EXPECT_LT(ink.lastColumn, img.width - 3) << "edit " << id << " cuts its last digit";
    }
}

TEST(Surface, PaintsOnlyTheExposedPartOfAHugeCanvas) {
    Harness h;
    auto* w = new ProbeWindow(SampleTemplate());
    w->CreateModeless();
    w->SetClientSize(320, 240);
    w->MoveItem(70, ui::Rect{0, 0, 22000, 22000});
    w->Show();
    w->paints.clear();
    w->paintSizes.clear();
    harness::ExposeSurface(*w, 70, ui::Rect{30, 40, 130, 90});
    ASSERT_EQ(w->paints.size(), 1u);
    EXPECT_EQ(w->paints[0], (ui::Rect{30, 40, 130, 90}));
    EXPECT_EQ(w->paintSizes[0], (std::pair<int, int>{100, 50}));
    // Painting the whole window still only covers what the window shows.
    w->paints.clear();
    w->paintSizes.clear();
    const ui::Image img = harness::Grab(*w);
    ASSERT_FALSE(w->paints.empty());
    for (std::size_t i = 0; i < w->paints.size(); ++i) {
        EXPECT_LE(w->paints[i].right, 320);
        EXPECT_LE(w->paints[i].bottom, 240);
        EXPECT_EQ(w->paintSizes[i].first, w->paints[i].Width());
        EXPECT_EQ(w->paintSizes[i].second, w->paints[i].Height());
    }
    // What the handler drew is what the window shows.
    ASSERT_EQ(img.width, 320);
    EXPECT_EQ(PixelAt(img, 5, 5), (ui::Rgb{10, 200, 30}));
}

}  // namespace
}  // namespace nivora
