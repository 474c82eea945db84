// The viewer's keys and its contrast item.

#include <algorithm>
#include <fstream>
#include <iterator>

#include "viewer_fixture.h"

namespace nivora::viewer_test {

using namespace display_ids;
namespace {

using harness::Shown;

TEST_F(ViewerTest, KeysStepTheSizeAtTheCentreLikeTheWheel) {
    CDisplay* v = Open(BmpRecord(200, 120));  // 50 %: a 100 x 60 client
    const ui::Rect start = v->GetWindowRect();
    const ui::Point centre = v->ClientToScreen({50, 30});

    harness::PressKey(*v, ui::key::kPlus);
    harness::PressKey(*v, ui::key::kPlus);  // one step per re-layout, as with the wheel
    EXPECT_EQ(v->record.displayRatio, "0.550");
    const Shown* tip = h.Record().Last(Shown::Kind::Tooltip);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->title, "Size: 55% (\u00D70.55)");
    EXPECT_EQ(tip->popup.screen, centre);
    h.Clock().Advance(100);
    EXPECT_EQ(v->GetTitle(), "[1 ]  (55%) File Name : sample.bmp");
    // Image pixel (100, 60) stays under the centre: the window moves by (5, 3).
    EXPECT_EQ(v->GetWindowRect().left, start.left - 5);
    EXPECT_EQ(v->GetWindowRect().top, start.top - 3);

    harness::PressKey(*v, ui::key::kMinus);
    EXPECT_EQ(v->record.displayRatio, "0.500");
    h.Clock().Advance(100);
    harness::PressKey(*v, '1');
    EXPECT_EQ(v->record.displayRatio, "1.00");
    h.Clock().Advance(100);
    EXPECT_EQ(v->GetClientRect(), (ui::Rect{0, 0, 200, 120}));
    harness::PressKey(*v, 'F');
    EXPECT_EQ(v->record.displayRatio, "8.667");  // height-bound on 1920 x 1040
    h.Clock().Advance(100);
    harness::PressKey(*v, '1', false, true);  // Ctrl keys are not the viewer's
    harness::PressKey(*v, ui::key::kPlus, false, true);
    EXPECT_EQ(v->record.displayRatio, "8.667");
    EXPECT_EQ(h.Record().Count(Shown::Kind::Modal), 0);
}

// B, G, R of the canvas picture at image pixel (x, y).
std::array<int, 3> CanvasPixel(const CDisplay& v, int x, int y) {
    const DisplayImage& img = v.canvas.State().image;
    const std::size_t row = static_cast<std::size_t>(img.bottomUp ? img.height - 1 - y : y);
    const std::uint8_t* p = img.bytes.data() + row * img.stride + 3 * static_cast<std::size_t>(x);
    return {p[0], p[1], p[2]};
}

std::vector<char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ViewerTest, ContrastItemStretchesTheCanvasOnlyAndTurnsBack) {
    // Left half (R, G, B) = (32, 64, 128), right half white: samples 32 to 255.
    CDisplay* v = Open(BmpRecord(40, 30));
    EXPECT_FALSE(v->ContrastOn());
    const std::vector<std::uint8_t> plain = v->canvas.State().image.bytes;
    const PixelBuffer samples = v->pixels;
    const std::vector<char> workFile = FileBytes(v->record.displayBitmapPath);

    harness::PopupMenuView seen;
    auto choose = [&](const harness::PopupMenuView& m) {
        seen = m;
        return kCmdContrast;
    };
    h.User().AnswerPopupMenu(choose);
    harness::ContextMenu(*v, ClientOrigin(*v));
    // Appended after the described items, unchecked in a new viewer.
    auto at = std::find_if(seen.items.begin(), seen.items.end(),
                           [](const harness::PopupItemView& i) { return i.id == kCmdContrast; });
    ASSERT_TRUE(at - seen.items.begin() >= 2 && at != seen.items.end());
    EXPECT_EQ((at - 2)->id, kCmdClose);
    EXPECT_EQ(seen.TextOf(kCmdContrast), "Stretch Contrast (Min to Max)");
    EXPECT_FALSE(seen.IsChecked(kCmdContrast));
    ASSERT_TRUE(v->ContrastOn());
    EXPECT_EQ(CanvasPixel(*v, 3, 4), (std::array<int, 3>{110, 37, 0}));
    EXPECT_EQ(CanvasPixel(*v, 30, 20), (std::array<int, 3>{255, 255, 255}));

    // With a region the range is the region's (32 to 128); samples beyond it saturate.
    v->regionRect = {2, 2, 10, 10};
    v->regionOn = 1;
    h.Clock().Advance(100);
    EXPECT_EQ(CanvasPixel(*v, 3, 4), (std::array<int, 3>{255, 85, 0}));
    EXPECT_EQ(CanvasPixel(*v, 30, 20), (std::array<int, 3>{255, 255, 255}));

    // The samples the analysis reads and the work file stay as they were.
    EXPECT_TRUE(v->pixels == samples);
    EXPECT_EQ(FileBytes(v->record.displayBitmapPath), workFile);

    h.User().AnswerPopupMenu(choose);
    harness::ContextMenu(*v, ClientOrigin(*v));
    EXPECT_TRUE(seen.IsChecked(kCmdContrast));
    EXPECT_FALSE(v->ContrastOn());
    EXPECT_EQ(v->canvas.State().image.bytes, plain);
    h.Clock().Advance(100);
    EXPECT_EQ(v->canvas.State().image.bytes, plain);
}

}  // namespace
}  // namespace nivora::viewer_test
