/*
 * Clicks through the three option dialogs and, after a click, compares what the buttons show with
 * the settings in memory, the settings file and the shared signals. Each test starts with a
 * default file in a temporary folder and the same values loaded into memory, so a later difference
 * comes from the test or the dialog. The dialogs change the settings object they are given and
 * write to the file, which the tests read back line by line. Hiding goes through the signals and
 * takes effect only when the harness clock advances.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/app/temp_folder.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "settings/app_settings.h"
#include "settings/option_choices.h"
#include "settings/windows/main_option.h"
#include "settings/windows/region_style.h"
#include "settings/windows/viewer_option.h"
#include "slots/slot_signals.h"

namespace nivora {
namespace {

namespace fs = std::filesystem;
using harness::Shown;

class OptionDialogsTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no dialog is opened on a missing
    // or unread file.
    void SetUp() override {
        ResetSignals();
        ASSERT_TRUE(temp_.ok());
        ASSERT_TRUE(WriteDefaultSettings(path, {"/d", "/p"}));
        ASSERT_EQ(LoadSettings(path, settings), LoadSettingsResult::kLoaded);
    }
    // The signals outlive a test, so they are cleared here as well as in SetUp and no raised flag
    // reaches a later test.
    void TearDown() override { ResetSignals(); }
    // Reads the file anew on each call, never the settings in memory. Keys carry their equals
    // sign, as in "AUTO_BIT=". The result of the read is ignored, so a failed read shows only in
    // the caller's comparison.
    std::string Stored(const char* key) {
        std::string v;
        ReadSettingValue(path, key, v);
        return v;
    }
    testing_support::TempFolder temp_{"nivora_options"};
    // Built from temp_, so it must stay declared after it: members are initialised in the order of
    // declaration.
    const std::string path = temp_ / "Nivora.ini";
    AppSettings settings;
};

TEST_F(OptionDialogsTest, ViewerOptionShowsAndSavesEveryClick) {
    std::uint8_t open = 1;  // outlives the harness, which destroys windows left open
    harness::Harness h;
    // With the automatic choice off, the stored 12 decides which bit button is checked at the
    // start.
    settings.AUTO_BIT = "OFF";
    settings.VALID_BITS = "12";
    ASSERT_TRUE(SaveSettings(path, settings));
    auto* d = new CViewerOption(settings, open, path);
    ASSERT_TRUE(d->CreateModeless());
    d->Show();
    EXPECT_EQ(d->GetTitle(), "Nivora - Viewer Option");
    EXPECT_TRUE(d->IsItemChecked(viewer_option_ids::kBits12));
    EXPECT_TRUE(d->IsItemChecked(viewer_option_ids::kCaptionSimple));
    EXPECT_TRUE(d->IsItemChecked(viewer_option_ids::kLevelCursorOn));
    EXPECT_TRUE(d->IsItemChecked(viewer_option_ids::kBinning256));
    EXPECT_FALSE(d->IsItemChecked(viewer_option_ids::kBitsAuto));
    EXPECT_FALSE(d->IsItemChecked(viewer_option_ids::kCaptionFull));

    // Choosing automatic changes AUTO_BIT alone. VALID_BITS keeps its 12 in the file, although the
    // 12-bit button is no longer checked.
    ASSERT_TRUE(harness::Click(*d, viewer_option_ids::kBitsAuto));
    EXPECT_TRUE(d->IsItemChecked(viewer_option_ids::kBitsAuto));
    EXPECT_FALSE(d->IsItemChecked(viewer_option_ids::kBits12));
    EXPECT_EQ(Stored("AUTO_BIT="), "ON");
    EXPECT_EQ(Stored("VALID_BITS="), "12");

    ASSERT_TRUE(harness::Click(*d, viewer_option_ids::kCaptionFull));
    EXPECT_TRUE(d->IsItemChecked(viewer_option_ids::kCaptionFull));
    EXPECT_FALSE(d->IsItemChecked(viewer_option_ids::kCaptionSimple));
    EXPECT_TRUE(d->IsItemChecked(viewer_option_ids::kBitsAuto));  // other choices keep their button
    EXPECT_EQ(Stored("CAP_STYLE="), "FULL");
    EXPECT_EQ(h.Record().Count(Shown::Kind::MessageBox), 0);

    // The low-bits box after the described buttons: off, then stored as its own line.
    EXPECT_FALSE(d->IsItemChecked(viewer_option_ids::kLowBits));
    // This box toggles, unlike the buttons around it: the first click stores ON, the second OFF,
    // and the bit choice beside it stays as it was.
    ASSERT_TRUE(harness::Click(*d, viewer_option_ids::kLowBits));
    EXPECT_TRUE(d->IsItemChecked(viewer_option_ids::kLowBits));
    EXPECT_EQ(Stored("LOW_BITS="), "ON");
    EXPECT_TRUE(d->IsItemChecked(viewer_option_ids::kBitsAuto));
    ASSERT_TRUE(harness::Click(*d, viewer_option_ids::kLowBits));
    EXPECT_FALSE(d->IsItemChecked(viewer_option_ids::kLowBits));
    EXPECT_EQ(Stored("LOW_BITS="), "OFF");
    EXPECT_EQ(h.Record().Count(Shown::Kind::MessageBox), 0);

    // Without a writable file every click says so, and memory keeps the value.
    fs::remove(path);
    ASSERT_TRUE(harness::Click(*d, viewer_option_ids::kLevelCursorOff));
    // A fixed bit count also ends the automatic choice made earlier: AUTO_BIT goes from ON back to
    // OFF in memory, with VALID_BITS at 8.
    ASSERT_TRUE(harness::Click(*d, viewer_option_ids::kBits8));
    ASSERT_EQ(h.Record().Count(Shown::Kind::MessageBox), 2);
    const Shown* box = h.Record().Last(Shown::Kind::MessageBox);
    EXPECT_EQ(box->Text(0), "\"Save settings\" is not complete");
    EXPECT_EQ(box->title, "Nivora");
    EXPECT_EQ(settings.LVL_CURSOR, "OFF");
    EXPECT_EQ(settings.VALID_BITS, "8");
    EXPECT_EQ(settings.AUTO_BIT, "OFF");

    // The dialog lowers the caller's flag on closing, from the 1 set at the top to 0.
    harness::CloseBox(*d);
    EXPECT_EQ(open, 0);
}

TEST_F(OptionDialogsTest, RegionStyleCorrectsUnknownColoursAndRelaysEveryViewer) {
    harness::Harness h;
    // An unknown colour, in memory only. Opening the dialog replaces it with WHITE and checks that
    // button, without asking a viewer for a new layout.
    settings.MARK_COLOR = "PINK";
    // Raised by hand so that the drop to 0 on closing can be seen.
    Signals().regionStyleOpen = 1;
    auto* d = new CRegionStyle(settings, path);
    ASSERT_TRUE(d->CreateModeless());
    d->Show();
    EXPECT_EQ(d->GetTitle(), "Nivora - Line and Region Style");
    EXPECT_TRUE(d->IsItemChecked(region_style_ids::kMarkerWhite));
    EXPECT_TRUE(d->IsItemChecked(region_style_ids::kLineRed));
    EXPECT_TRUE(d->IsItemChecked(region_style_ids::kBorderGreen));
    EXPECT_TRUE(d->IsItemChecked(region_style_ids::kBorderArea));
    EXPECT_EQ(settings.MARK_COLOR, "WHITE");
    EXPECT_EQ(Signals().relayoutRequest[0], 0);

    ASSERT_TRUE(harness::Click(*d, region_style_ids::kBorderRed));
    EXPECT_TRUE(d->IsItemChecked(region_style_ids::kBorderRed));
    EXPECT_FALSE(d->IsItemChecked(region_style_ids::kBorderGreen));
    EXPECT_EQ(Stored("BDR_COLOR="), "RED");
    EXPECT_EQ(Stored("MARK_COLOR="), "WHITE");
    // One click raises the request of every slot, not just the first.
    for (auto r : Signals().relayoutRequest) EXPECT_EQ(r, 1);

    harness::CloseBox(*d);
    EXPECT_EQ(Signals().regionStyleOpen, 0);
}

TEST_F(OptionDialogsTest, MainOptionWritesOnlyTheStartPosition) {
    harness::Harness h;
    settings.MAIN_POS = "TR";
    // Differs from the file on purpose. After the click the file still says SIMPLE, which proves
    // that the dialog writes its own line and not the whole settings object.
    settings.CAP_STYLE = "FULL";  // in memory only
    auto* d = new CMainOption(settings, path);
    ASSERT_TRUE(d->CreateModeless());
    d->Show();
    // This dialog raises its open flag itself; the test never sets it.
    EXPECT_EQ(Signals().mainOptionOpen, 1);
    EXPECT_EQ(d->GetTitle(), "Nivora - Main Dialog Option ");
    EXPECT_TRUE(d->IsItemChecked(main_option_ids::kStartTopRight));
    ASSERT_TRUE(harness::Click(*d, main_option_ids::kStartTopLeft));
    EXPECT_TRUE(d->IsItemChecked(main_option_ids::kStartTopLeft));
    EXPECT_FALSE(d->IsItemChecked(main_option_ids::kStartTopRight));
    EXPECT_FALSE(d->IsItemChecked(main_option_ids::kStartLast));
    EXPECT_EQ(Stored("MAIN_POS="), "TL");
    EXPECT_EQ(Stored("CAP_STYLE="), "SIMPLE");
    fs::remove(path);
    ASSERT_TRUE(harness::Click(*d, main_option_ids::kStartLast));  // a failed write is silent
    EXPECT_EQ(settings.MAIN_POS, "LAST");
    EXPECT_EQ(h.Record().Count(Shown::Kind::MessageBox), 0);
    harness::CloseBox(*d);
    EXPECT_EQ(Signals().mainOptionOpen, 0);
}

TEST_F(OptionDialogsTest, AllThreeHideWhileTheMainWindowIsMinimized) {
    // Declared before the harness for the same reason as in the first test: the dialogs are left
    // open, and the harness destroys them at the end.
    std::uint8_t open = 1;
    harness::Harness h;
    Signals().regionStyleOpen = 1;
    ui::Dialog* dialogs[] = {new CViewerOption(settings, open, path),
                             new CRegionStyle(settings, path), new CMainOption(settings, path)};
    for (ui::Dialog* d : dialogs) {
        ASSERT_TRUE(d->CreateModeless());
        d->Show();
    }
    // The baseline: a tick without a hide request leaves all three visible, so the hiding below
    // comes from the signal.
    h.Clock().Advance(100);
    for (ui::Dialog* d : dialogs) EXPECT_TRUE(d->IsVisible());
    SignalMainWindowMinimized(true);
    h.Clock().Advance(100);
    for (ui::Dialog* d : dialogs) EXPECT_FALSE(d->IsVisible()) << d->TemplateId();
    SignalMainWindowMinimized(false);
    h.Clock().Advance(100);
    for (ui::Dialog* d : dialogs) EXPECT_TRUE(d->IsVisible()) << d->TemplateId();
    // Only its own entry moves a dialog.
    Signals().hideRequests[kHideViewerOption] = 1;
    // The entry raised above belongs to the viewer option dialog, dialogs[0]. The other two must
    // ignore it.
    h.Clock().Advance(100);
    EXPECT_FALSE(dialogs[0]->IsVisible());
    EXPECT_TRUE(dialogs[1]->IsVisible());
    EXPECT_TRUE(dialogs[2]->IsVisible());
}

}  // namespace
}  // namespace nivora
