// The viewer's viewing aids on real files: a 12-bit monochrome frame and an 8-bit RGB one,
// written by tifffile and imported as the program imports them. The canvas as the screen
// shows it is compared with numpy's picture of what each aid must show (and with matplotlib's
// own colour maps); turning an aid off must give the plain picture back byte for byte.

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "core/analysis/manual_runner.h"
#include "imagefile/import.h"
#include "resources/pixel_loupe_ids.h"
#include "viewer/windows/pixel_loupe_window.h"
#include "viewer_fixture.h"

namespace nivora::viewer_test {

using namespace display_ids;
namespace {

const std::string kOracle =
    (std::filesystem::path(__FILE__).parent_path() / "viewing_aids_oracle.py").string();

std::string Oracle(const std::string& args, int* status = nullptr) {
    const std::string cmd = "/usr/bin/python3 " + kOracle + " " + args + " 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
        const int rc = pclose(p);
        if (status != nullptr) *status = rc;
    }
    return out;
}

class ImportHooksForTest : public ImportHooks {
  public:
    ImportHooksForTest(AppSettings& settings, const std::string& settingsPath)
        : settings_(settings), settingsPath_(settingsPath) {}
    int FindFreeSlot(const std::string&) override { return 0; }
    bool ZoomFits(const ImageRecord&, const std::string&) override { return true; }
    void OpenPleaseWait() override {}
    void ClosePleaseWait() override {}
    bool CreateViewer(const ImageRecord& record, ImportedImage& image) override {
        viewer = CDisplay::Open(record, SlotSignalsOf(0), Signals().relayoutRequest[0], settings_,
                                settingsPath_, std::move(image));
        return viewer != nullptr;
    }
    CDisplay* viewer = nullptr;

  private:
    AppSettings& settings_;
    const std::string& settingsPath_;
};

class ViewingAidsTest : public ViewerTest {
  protected:
    testing_support::ManualRunner* runner = nullptr;

    void SetUp() override {
        ViewerTest::SetUp();
        int status = 0;
        const std::string out = Oracle("make " + dir.string(), &status);
        ASSERT_EQ(status, 0) << out;
    }

    // The fixture imported at `ratio` with `validBits` (automatic detection off), laid out.
    CDisplay* Import(const std::string& name, const std::string& validBits,
                     const std::string& ratio, const std::string& lowBits = "OFF") {
        ImportHooksForTest hooks(settings, settingsPath);
        ImageRecord record;
        const ImportResult r = ImportImage((dir / name).string(),
                                           {ratio, validBits, "OFF", lowBits}, dir.string(), hooks,
                                           record);
        EXPECT_TRUE(r.ok) << r.top << " / " << r.bottom;
        if (hooks.viewer == nullptr) return nullptr;
        auto manual = std::make_unique<testing_support::ManualRunner>();
        runner = manual.get();
        hooks.viewer->UseAidFiguresForTesting(std::move(manual));
        h.Clock().Advance(200);
        return hooks.viewer;
    }

    // The canvas as the screen shows it, written as a PPM file.
    std::string Shot(CDisplay& v, const std::string& name) {
        h.Clock().Advance(100);
        const ui::Image img = harness::GrabItem(v, kCanvas);
        const std::string path = (dir / (name + ".ppm")).string();
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fprintf(f, "P6\n%d %d\n255\n", img.width, img.height);
        std::fwrite(img.rgb.data(), 1, img.rgb.size(), f);
        std::fclose(f);
        return path;
    }
    std::vector<std::uint8_t> Pixels(CDisplay& v) {
        h.Clock().Advance(100);
        return harness::GrabItem(v, kCanvas).rgb;
    }

    // Chooses `id` from the viewer's context menu; the menu as it was shown.
    harness::PopupMenuView Choose(CDisplay& v, int id) {
        harness::PopupMenuView seen;
        h.User().AnswerPopupMenu([&](const harness::PopupMenuView& m) {
            seen = m;
            return id;
        });
        harness::ContextMenu(v, ClientOrigin(v));
        return seen;
    }

    void ExpectOracle(const std::string& args) {
        int status = 0;
        const std::string out = Oracle(args, &status);
        EXPECT_EQ(status, 0) << out;
    }
};

TEST_F(ViewingAidsTest, MenuBlockFollowsTheContrastItemAllOffInANewViewer) {
    CDisplay* v = Import("mono12.tif", "12", "1.00");
    ASSERT_NE(v, nullptr);
    const harness::PopupMenuView m = Choose(*v, 0);
    std::vector<int> tail;
    bool after = false;
    for (const harness::PopupItemView& i : m.items) {
        if (after) tail.push_back(i.separator ? -1 : i.id);
        if (i.id == kCmdContrast) after = true;
    }
    EXPECT_EQ(tail, (std::vector<int>{-1, kCmdShowSaturation, 0, kCmdPseudoGrey, kCmdPseudoInferno,
                                      kCmdPseudoViridis, kCmdPseudoHiLo, kCmdPixelLoupe}));
    EXPECT_EQ(m.TextOf(kCmdShowSaturation), "Show Saturation");
    EXPECT_EQ(m.TextOf(kCmdPixelLoupe), "Pixel Loupe");
    EXPECT_FALSE(m.IsChecked(kCmdShowSaturation));
    EXPECT_TRUE(m.IsChecked(kCmdPseudoGrey));
    EXPECT_FALSE(m.IsChecked(kCmdPseudoInferno));
    EXPECT_FALSE(v->SaturationOn());
    EXPECT_EQ(v->Loupe(), nullptr);
    EXPECT_EQ(v->GetTitle(), "[1 ]  (100%) File Name : mono12.tif   (Upper 12bit / 16bit)");
}

TEST_F(ViewingAidsTest, SaturationMarksTheSamplesAtEverySizeAndOffGivesThePlainPicture) {
    CDisplay* v = Import("mono12.tif", "12", "1.00");
    ASSERT_NE(v, nullptr);
    const std::string caption = v->GetTitle();
    const std::vector<std::uint8_t> plain = Pixels(*v);
    const std::string plainShot = Shot(*v, "plain100");

    Choose(*v, kCmdShowSaturation);
    ASSERT_TRUE(v->SaturationOn());
    ExpectOracle("saturation " + (dir / "mono12.tif").string() + " 12 1.0 " + plainShot + " " +
                 Shot(*v, "sat100"));
    // The caption gains the count and the focus figure once the background count is in:
    // 9 + 1 + 1 clipped pixels of 1,200.
    runner->Finish();
    h.Clock().Advance(100);
    const std::string focus = Oracle("focus " + (dir / "mono12.tif").string() + " 12");
    EXPECT_EQ(v->GetTitle(), caption + "  sat 11 (0.9 %)  focus " + focus.substr(0, focus.size() - 1));
    EXPECT_TRUE(Choose(*v, 0).IsChecked(kCmdShowSaturation));

    // Half size: a canvas pixel is marked when any of the four samples it averages is.
    ASSERT_TRUE(v->SetDisplaySize("0.50"));
    h.Clock().Advance(100);
    const std::string sat50 = Shot(*v, "sat50");
    Choose(*v, kCmdShowSaturation);
    const std::string plain50 = Shot(*v, "plain50");
    ExpectOracle("saturation " + (dir / "mono12.tif").string() + " 12 0.5 " + plain50 + " " + sat50);

    // With a region the count is the region's: the 3 x 3 spot and eleven more pixels.
    Choose(*v, kCmdShowSaturation);
    v->regionRect = {4, 4, 10, 9};
    v->regionOn = 1;
    h.Clock().Advance(100);
    runner->Finish();
    h.Clock().Advance(100);
    EXPECT_NE(v->GetTitle().find("  sat 9 (21.4 %)  focus "), std::string::npos) << v->GetTitle();

    // Off: the caption and the picture of a viewer that never had the marks.
    Choose(*v, kCmdShowSaturation);
    v->regionOn = 0;
    ASSERT_TRUE(v->SetDisplaySize("1.00"));
    h.Clock().Advance(100);
    EXPECT_EQ(v->GetTitle(), caption);
    EXPECT_EQ(Pixels(*v), plain);
}

// Valid bits read as the low bits of 16: the top of the range is still 4095.
TEST_F(ViewingAidsTest, SaturationFollowsValidBitsHeldInTheLowBits) {
    CDisplay* v = Import("mono12-low.tif", "12", "1.00", "ON");
    ASSERT_NE(v, nullptr);
    const std::string plain = Shot(*v, "low-plain");
    Choose(*v, kCmdShowSaturation);
    ExpectOracle("saturation " + (dir / "mono12-low.tif").string() + " 12 1.0 " + plain + " " +
                 Shot(*v, "low-sat"));
    runner->Finish();
    h.Clock().Advance(100);
    EXPECT_NE(v->GetTitle().find("  sat 11 (0.9 %)  focus "), std::string::npos) << v->GetTitle();
}

TEST_F(ViewingAidsTest, ColourTablesColourTheShownGreyStretchedOrNot) {
    CDisplay* v = Import("mono12.tif", "12", "1.00");
    ASSERT_NE(v, nullptr);
    const std::vector<std::uint8_t> plain = Pixels(*v);
    const std::string plainShot = Shot(*v, "plain");
    const struct {
        int id;
        const char* name;
    } tables[] = {{kCmdPseudoInferno, "inferno"}, {kCmdPseudoViridis, "viridis"}, {kCmdPseudoHiLo, "hilo"}};
    for (const auto& t : tables) {
        Choose(*v, t.id);
        EXPECT_TRUE(Choose(*v, 0).IsChecked(t.id)) << t.name;
        ExpectOracle(std::string("table ") + t.name + " 40 30 " + plainShot + " " + Shot(*v, t.name));
    }
    Choose(*v, kCmdPseudoGrey);
    EXPECT_EQ(Pixels(*v), plain);

    // After the stretch: the table applies to the stretched grey.
    Choose(*v, kCmdContrast);
    const std::string stretched = Shot(*v, "stretched");
    Choose(*v, kCmdPseudoInferno);
    ExpectOracle("table inferno 40 30 " + stretched + " " + Shot(*v, "stretched-inferno"));
    Choose(*v, kCmdPseudoGrey);
    Choose(*v, kCmdContrast);
    EXPECT_EQ(Pixels(*v), plain);
}

TEST_F(ViewingAidsTest, ColourFramesMarkAnyChannelAndHaveNoTables) {
    CDisplay* v = Import("rgb8.tif", "16", "2.00");
    ASSERT_NE(v, nullptr);
    const std::vector<std::uint8_t> plain = Pixels(*v);
    const std::string plainShot = Shot(*v, "rgb-plain");
    const harness::PopupMenuView m = Choose(*v, kCmdShowSaturation);
    EXPECT_TRUE(m.IsEnabled(kCmdPseudoGrey));
    EXPECT_FALSE(m.IsEnabled(kCmdPseudoInferno));
    EXPECT_FALSE(m.IsEnabled(kCmdPseudoHiLo));
    ExpectOracle("saturation " + (dir / "rgb8.tif").string() + " 8 2.0 " + plainShot + " " +
                 Shot(*v, "rgb-sat"));
    Choose(*v, kCmdShowSaturation);
    EXPECT_EQ(Pixels(*v), plain);
}

TEST_F(ViewingAidsTest, LoupeShowsTheSamplesAroundTheMouseAndAClickFreezesIt) {
    CDisplay* v = Import("rgb8.tif", "16", "2.00");
    ASSERT_NE(v, nullptr);
    Choose(*v, kCmdPixelLoupe);
    CPixelLoupe* loupe = v->Loupe();
    ASSERT_NE(loupe, nullptr);
    EXPECT_EQ(loupe->GetTitle(), " [1 ]  Pixel Loupe");
    EXPECT_FALSE(Choose(*v, 0).IsEnabled(kCmdPixelLoupe));  // open already
    EXPECT_EQ(loupe->GridSize(), 15);

    // Image pixel (4, 3) under the mouse at 200 %: client (9, 6), read as the statistics
    // window reads it (client y + 1).
    h.User().SetCursorPos(v->ClientToScreen({9, 6}));
    h.Clock().Advance(100);
    EXPECT_EQ(loupe->Centre(), (Point{4, 3}));
    harness::Click(*loupe, pixel_loupe_ids::kSize9);
    h.Clock().Advance(100);
    ASSERT_EQ(loupe->GridSize(), 9);
    const auto layout = loupe->CurrentLayout();
    ASSERT_TRUE(layout.has_value());
    std::istringstream expected(Oracle("values " + (dir / "rgb8.tif").string() + " 8 4 3 9"));
    for (const LoupeCell& c : layout->cells) {
        std::string want;
        expected >> want;
        std::string got = c.inside ? "" : "-";
        for (std::size_t i = 0; i < c.lines.size(); ++i) got += (i ? "," : "") + c.lines[i];
        EXPECT_EQ(got, want) << "cell at image pixel " << c.imageX << ", " << c.imageY;
    }
    EXPECT_GT(layout->textScale, 0);

    // A click in the loupe freezes it; the next lets it follow again.
    const ui::Rect surface = loupe->GetItemRect(pixel_loupe_ids::kSurface);
    harness::MouseDown(*loupe, ui::MouseButton::Left, {surface.left + 20, surface.top + 20});
    harness::MouseUp(*loupe, ui::MouseButton::Left, {surface.left + 20, surface.top + 20});
    EXPECT_TRUE(loupe->Frozen());
    h.User().SetCursorPos(v->ClientToScreen({31, 21}));
    h.Clock().Advance(100);
    EXPECT_EQ(loupe->Centre(), (Point{4, 3}));
    harness::MouseDown(*loupe, ui::MouseButton::Left, {surface.left + 20, surface.top + 20});
    h.Clock().Advance(100);
    EXPECT_FALSE(loupe->Frozen());
    EXPECT_EQ(loupe->Centre(), (Point{15, 11}));

    // The figures of the image, counted in the background while the loupe is open.
    runner->Finish();
    h.Clock().Advance(200);
    const std::string focus = Oracle("focus " + (dir / "rgb8.tif").string() + " 8");
    const ui::Image shot = harness::GrabItem(*loupe, pixel_loupe_ids::kSurface);
    EXPECT_GT(shot.width, 600);
    ASSERT_TRUE(v->AidFiguresShown().has_value());
    EXPECT_EQ(v->AidFiguresShown()->saturation.top, 3u);

    // Hidden and shown with the viewers when the main window is minimized and restored.
    Signals().hideRequests[kHideViewers] = 1;
    h.Clock().Advance(100);
    EXPECT_FALSE(loupe->IsVisible());
    Signals().hideRequests[kHideViewers] = 0;
    h.Clock().Advance(100);
    EXPECT_TRUE(loupe->IsVisible());

    // The loupe goes with its viewer.
    const ui::Dialog* loupeWindow = loupe;
    v->CloseViewer();
    for (const ui::Dialog* w : harness::Windows()) EXPECT_NE(w, loupeWindow);
}

}  // namespace
}  // namespace nivora::viewer_test
