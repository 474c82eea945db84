/*
 * Checks how settings texts become selected dialog buttons and how clicks become settings texts
 * again, first in memory and then through a file on disk. Tests start from the record of
 * Defaults(), derive a selection from it with a Select function, and pass both to an Apply
 * function, which has to change the two together. The Click functions add a save to that, so their
 * fixture supplies a temporary folder and an ini path. A selection must be derived before the
 * first click, because clicks update it in place. The last test is separate and feeds successive
 * values to a small follower that reports changes.
 */
#include "settings/option_choices.h"
#include "core/app/temp_folder.h"
#include "dialogs/hide_request_follower.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace nivora {
namespace {

namespace fs = std::filesystem;

// Holds recognised texts, so a test needs to alter only the fields it is about. LOW_BITS stays
// unset, which the low-bits test takes as its off state. A second call gives a fresh record to
// compare with when nothing else may have changed.
AppSettings Defaults() {
    AppSettings s;
    s.MAIN_POS = "LAST";
    s.MAIN_POS_X = "10";
    s.MAIN_POS_Y = "10";
    s.IMG_SIZE = "0.500";
    s.PATH_CSV = "/d/";
    s.PATH_OPEN = "/p/";
    s.PATH_SAVE = "/p/";
    s.CAP_STYLE = "SIMPLE";
    s.VALID_BITS = "16";
    s.BDR_COLOR = "GREEN";
    s.BDR_TYPE = "AREA";
    s.LVL_CURSOR = "ON";
    s.LINE_COLOR = "RED";
    s.MARK_COLOR = "WHITE";
    s.HIS_BINNING = "ON";
    s.AUTO_BIT = "ON";
    return s;
}

// Matching is by exact text, and an unrecognised text falls to a fixed side: the caption to
// SIMPLE, the cursor and the binning to off. AUTO_BIT=ON wins over VALID_BITS, so ON with 12
// selects the automatic button. With AUTO_BIT off or empty the number decides, and an unlisted one
// such as 13 goes back to automatic.
TEST(ViewerOptionChoices, OpenWithTheButtonsOfTheSettings) {
    struct Row {
        const char* autoBit;
        const char* bits;
        const char* cap;
        const char* lvl;
        const char* bin;
        ViewerOptionSelection expected;
    };
    const Row rows[] = {
        {"ON",
         "12",
         "SIMPLE",
         "ON",
         "ON",
         {viewer_option_ids::kCaptionSimple, viewer_option_ids::kLevelCursorOn,
          viewer_option_ids::kBinning256, viewer_option_ids::kBitsAuto}},
        {"OFF",
         "12",
         "FULL",
         "OFF",
         "OFF",
         {viewer_option_ids::kCaptionFull, viewer_option_ids::kLevelCursorOff,
          viewer_option_ids::kBinningNone, viewer_option_ids::kBits12}},
        {"OFF",
         "8",
         "full",
         "on",
         "",
         {viewer_option_ids::kCaptionSimple, viewer_option_ids::kLevelCursorOff,
          viewer_option_ids::kBinningNone, viewer_option_ids::kBits8}},
        {"OFF",
         "13",
         "",
         "",
         "ON",
         {viewer_option_ids::kCaptionSimple, viewer_option_ids::kLevelCursorOff,
          viewer_option_ids::kBinning256, viewer_option_ids::kBitsAuto}},
        {"",
         "16",
         "",
         "",
         "",
         {viewer_option_ids::kCaptionSimple, viewer_option_ids::kLevelCursorOff,
          viewer_option_ids::kBinningNone, viewer_option_ids::kBits16}},
    };
    for (const Row& r : rows) {
        AppSettings s = Defaults();
        s.AUTO_BIT = r.autoBit;
        s.VALID_BITS = r.bits;
        s.CAP_STYLE = r.cap;
        s.LVL_CURSOR = r.lvl;
        s.HIS_BINNING = r.bin;
        EXPECT_EQ(SelectViewerOptionButtons(s), r.expected) << r.autoBit << " " << r.bits;
    }
}

// A click has to change the record and the selection in one step, since the dialog shows the
// selection while the record is what gets saved.
TEST(ViewerOptionChoices, EachClickWritesItsValues) {
    struct Row {
        int id;
        const char* field;
        const char* value;
        const char* autoBit;
        const char* bits;
    };
    const Row rows[] = {
        {viewer_option_ids::kCaptionFull, "CAP_STYLE", "FULL", "OFF", "12"},
        {viewer_option_ids::kCaptionSimple, "CAP_STYLE", "SIMPLE", "OFF", "12"},
        {viewer_option_ids::kLevelCursorOff, "LVL_CURSOR", "OFF", "OFF", "12"},
        {viewer_option_ids::kLevelCursorOn, "LVL_CURSOR", "ON", "OFF", "12"},
        {viewer_option_ids::kBinningNone, "HIS_BINNING", "OFF", "OFF", "12"},
        {viewer_option_ids::kBinning256, "HIS_BINNING", "ON", "OFF", "12"},
        {viewer_option_ids::kBitsAuto, "AUTO_BIT", "ON", "ON", "12"},  // VALID_BITS left as it was
        {viewer_option_ids::kBits16, "VALID_BITS", "16", "OFF", "16"},
        {viewer_option_ids::kBits14, "VALID_BITS", "14", "OFF", "14"},
        {viewer_option_ids::kBits10, "VALID_BITS", "10", "OFF", "10"},
        {viewer_option_ids::kBits8, "VALID_BITS", "8", "OFF", "8"},
    };
    for (const Row& r : rows) {
        AppSettings s = Defaults();
        // Starting at OFF and 12 bits makes both effects visible: the automatic click must turn
        // AUTO_BIT to ON and leave 12 alone, while a click on a number must replace the 12.
        s.AUTO_BIT = "OFF";
        s.VALID_BITS = "12";
        ViewerOptionSelection sel = SelectViewerOptionButtons(s);
        ASSERT_TRUE(ApplyViewerOptionClick(r.id, s, sel));
        EXPECT_TRUE(IsSelected(sel, r.id));
        EXPECT_EQ(s.AUTO_BIT, r.autoBit) << r.id;
        EXPECT_EQ(s.VALID_BITS, r.bits) << r.id;
        // Finds the record field by the name in the row. Any name not compared here ends at
        // VALID_BITS, so a row for a further field needs its own branch.
        const std::string got = std::string(r.field) == "CAP_STYLE"     ? s.CAP_STYLE
                                : std::string(r.field) == "LVL_CURSOR"  ? s.LVL_CURSOR
                                : std::string(r.field) == "HIS_BINNING" ? s.HIS_BINNING
                                : std::string(r.field) == "AUTO_BIT"    ? s.AUTO_BIT
                                                                        : s.VALID_BITS;
        EXPECT_EQ(got, r.value) << r.id;
        // Exactly one button of each choice stays selected.
        int selected = 0;
        // Each true adds one, and caption, cursor, binning and bits contribute one button apiece,
        // hence 4. The low-bits box is off in this record and cannot add to the sum.
        for (int id : ViewerOptionButtonIds()) selected += IsSelected(sel, id);
        EXPECT_EQ(selected, 4);
    }
    AppSettings s = Defaults();
    ViewerOptionSelection sel = SelectViewerOptionButtons(s);
    EXPECT_FALSE(ApplyViewerOptionClick(1306, s, sel));  // not one of this dialog's buttons
    // A refused click must leave the record as it was, not just return false.
    EXPECT_EQ(s, Defaults());
}

TEST(ViewerOptionChoices, TheLowBitsBoxTogglesItsKeyAndNothingElse) {
    AppSettings s = Defaults();
    ViewerOptionSelection sel = SelectViewerOptionButtons(s);
    EXPECT_FALSE(sel.lowBits);  // off by default, the key absent
    const ViewerOptionSelection before = sel;
    // The box has no partner button, so the same id is clicked twice: the first click takes the
    // unset key to ON, the second to OFF.
    for (const char* expected : {"ON", "OFF"}) {
        ASSERT_TRUE(ApplyViewerOptionClick(viewer_option_ids::kLowBits, s, sel));
        EXPECT_EQ(s.LOW_BITS, expected);
        EXPECT_EQ(IsSelected(sel, viewer_option_ids::kLowBits), s.LOW_BITS == "ON");
        // Deriving the selection again from the record must give the same result as the in-place
        // update, otherwise a reopened dialog would show something else.
        EXPECT_EQ(SelectViewerOptionButtons(s), sel);
    }
    sel.lowBits = before.lowBits;
    EXPECT_EQ(sel, before);
    // Two clicks end at the text OFF, not at the unset key of the start, so the field is reset by
    // hand before whole records are compared.
    s.LOW_BITS = Defaults().LOW_BITS;
    EXPECT_EQ(s, Defaults());
}

// The select function takes the record by reference and repairs unknown colours in it: BLUE as
// line colour becomes RED, an empty border colour GREEN, and lower-case white WHITE. The border
// type follows another rule: a text other than AREA selects the line button, and the record keeps
// it.
TEST(RegionStyleChoices, UnknownColoursFallBackInMemoryAndClicksWriteTheirValue) {
    AppSettings s = Defaults();
    s.LINE_COLOR = "BLUE";
    s.BDR_COLOR = "";
    s.MARK_COLOR = "white";
    s.BDR_TYPE = "area";
    const RegionStyleSelection sel = SelectRegionStyleButtons(s);
    EXPECT_EQ(
        sel, (RegionStyleSelection{region_style_ids::kLineRed, region_style_ids::kBorderGreen,
                                   region_style_ids::kBorderLine, region_style_ids::kMarkerWhite}));
    EXPECT_EQ(s.LINE_COLOR, "RED");
    EXPECT_EQ(s.BDR_COLOR, "GREEN");
    EXPECT_EQ(s.MARK_COLOR, "WHITE");
    EXPECT_EQ(s.BDR_TYPE, "area");  // the border type is not corrected

    AppSettings gray = Defaults();
    gray.LINE_COLOR = "GRAY";
    gray.BDR_COLOR = "RED";
    gray.MARK_COLOR = "GREEN";
    gray.BDR_TYPE = "LINE";
    EXPECT_EQ(
        SelectRegionStyleButtons(gray),
        (RegionStyleSelection{region_style_ids::kLineGray, region_style_ids::kBorderRed,
                              region_style_ids::kBorderLine, region_style_ids::kMarkerGreen}));

    // A pointer to member names the field directly, so the check reads the very field that the
    // click should have written.
    struct Row {
        int id;
        std::string AppSettings::*field;
        const char* value;
    };
    const Row rows[] = {
        {region_style_ids::kLineGreen, &AppSettings::LINE_COLOR, "GREEN"},
        {region_style_ids::kLineRed, &AppSettings::LINE_COLOR, "RED"},
        {region_style_ids::kLineGray, &AppSettings::LINE_COLOR, "GRAY"},
        {region_style_ids::kBorderGreen, &AppSettings::BDR_COLOR, "GREEN"},
        {region_style_ids::kBorderRed, &AppSettings::BDR_COLOR, "RED"},
        {region_style_ids::kBorderGray, &AppSettings::BDR_COLOR, "GRAY"},
        {region_style_ids::kBorderArea, &AppSettings::BDR_TYPE, "AREA"},
        {region_style_ids::kBorderLine, &AppSettings::BDR_TYPE, "LINE"},
        {region_style_ids::kMarkerGreen, &AppSettings::MARK_COLOR, "GREEN"},
        {region_style_ids::kMarkerRed, &AppSettings::MARK_COLOR, "RED"},
        {region_style_ids::kMarkerGray, &AppSettings::MARK_COLOR, "GRAY"},
        {region_style_ids::kMarkerWhite, &AppSettings::MARK_COLOR, "WHITE"},
    };
    for (const Row& r : rows) {
        // Each row starts from a fresh copy, so a click cannot lean on what an earlier row left
        // behind.
        AppSettings t = gray;
        RegionStyleSelection sel2 = SelectRegionStyleButtons(t);
        ASSERT_TRUE(ApplyRegionStyleClick(r.id, t, sel2));
        EXPECT_EQ(t.*r.field, r.value) << r.id;
        EXPECT_TRUE(IsSelected(sel2, r.id));
        int selected = 0;
        for (int id : RegionStyleButtonIds()) selected += IsSelected(sel2, id);
        // Line colour, border colour, border type and marker colour keep one selected button
        // apiece, which makes 4.
        EXPECT_EQ(selected, 4) << r.id;
    }
}

// Only the exact texts TR and LAST lead away from top left, so lower-case tr and an empty text
// both select it. The way back gives no value for an id from another dialog.
TEST(MainOptionChoices, PositionButtons) {
    AppSettings s = Defaults();
    struct Row {
        const char* pos;
        int id;
    };
    for (const Row& r :
         {Row{"TL", main_option_ids::kStartTopLeft}, Row{"TR", main_option_ids::kStartTopRight},
          Row{"LAST", main_option_ids::kStartLast}, Row{"tr", main_option_ids::kStartTopLeft},
          Row{"", main_option_ids::kStartTopLeft}}) {
        s.MAIN_POS = r.pos;
        EXPECT_EQ(SelectMainOptionButton(s), r.id) << r.pos;
    }
    EXPECT_EQ(MainPositionValue(main_option_ids::kStartTopLeft), "TL");
    EXPECT_EQ(MainPositionValue(main_option_ids::kStartTopRight), "TR");
    EXPECT_EQ(MainPositionValue(main_option_ids::kStartLast), "LAST");
    EXPECT_EQ(MainPositionValue(viewer_option_ids::kCaptionSimple), std::nullopt);
}

class OptionClickTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(temp_.ok()); }
    // Reads straight from the file, so a test can tell what was saved from what is merely in
    // memory. The key is passed with its equals sign.
    std::string Read(const char* key) {
        std::string v;
        ReadSettingValue(path, key, v);
        return v;
    }
    testing_support::TempFolder temp_{"nivora_option"};
    // Has to stay below temp_, because members are initialised in order of declaration and the
    // path is built from that folder.
    const std::string path = temp_ / "Nivora.ini";
};

TEST_F(OptionClickTest, ClicksSaveAtOnceAndReportAFailedSave) {
    ASSERT_TRUE(WriteDefaultSettings(path, {"/d", "/p"}));
    AppSettings s;
    ASSERT_EQ(LoadSettings(path, s), LoadSettingsResult::kLoaded);
    s.AUTO_BIT = "OFF";
    s.VALID_BITS = "12";
    ASSERT_TRUE(SaveSettings(path, s));

    ViewerOptionSelection vsel = SelectViewerOptionButtons(s);
    EXPECT_EQ(vsel.validBits, viewer_option_ids::kBits12);
    OptionClickResult r = ClickViewerOption(viewer_option_ids::kBitsAuto, path, s, vsel);
    EXPECT_TRUE(r.handled);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(Read("AUTO_BIT="), "ON");
    // The automatic click must not touch the stored number, so that 12 is still there when
    // AUTO_BIT is turned off later.
    EXPECT_EQ(Read("VALID_BITS="), "12");

    // A style click saves the whole record, with the in-memory correction.
    s.MARK_COLOR = "PINK";
    // PINK is corrected in memory by this call, without a save. The file still has the WHITE it
    // was created with.
    RegionStyleSelection rsel = SelectRegionStyleButtons(s);
    EXPECT_EQ(Read("MARK_COLOR="), "WHITE");
    r = ClickRegionStyle(region_style_ids::kBorderRed, path, s, rsel);
    EXPECT_TRUE(r.relayoutViewers);
    EXPECT_EQ(Read("BDR_COLOR="), "RED");
    EXPECT_EQ(s.MARK_COLOR, "WHITE");

    // The main option writes MAIN_POS only.
    s.CAP_STYLE = "FULL";  // changed in memory, not through this dialog
    int selected = SelectMainOptionButton(s);
    r = ClickMainOption(main_option_ids::kStartTopRight, path, s, selected);
    EXPECT_EQ(selected, main_option_ids::kStartTopRight);
    EXPECT_EQ(Read("MAIN_POS="), "TR");
    // The file keeps SIMPLE although memory says FULL. A save of the whole record here would have
    // carried along a change that this dialog did not make.
    EXPECT_EQ(Read("CAP_STYLE="), "SIMPLE");
    EXPECT_EQ(r.message, "");

    // Without a file every save fails: the message comes after every click, memory keeps the value.
    fs::remove(path);
    for (int id : {viewer_option_ids::kCaptionFull, viewer_option_ids::kLevelCursorOff}) {
        r = ClickViewerOption(id, path, s, vsel);
        EXPECT_EQ(r.message, "\"Save settings\" is not complete");
    }
    EXPECT_EQ(s.LVL_CURSOR, "OFF");
    r = ClickRegionStyle(region_style_ids::kLineGray, path, s, rsel);
    EXPECT_EQ(r.message, "\"Save settings\" is not complete");
    EXPECT_EQ(s.LINE_COLOR, "GRAY");
    // Unlike the other two dialogs, this one gives no message when its save fails, but memory
    // still takes the new value.
    r = ClickMainOption(main_option_ids::kStartLast, path, s, selected);
    EXPECT_EQ(r.message, "");  // silent
    EXPECT_EQ(s.MAIN_POS, "LAST");
    EXPECT_FALSE(fs::exists(path));
    // An id of the other dialog is reported as not handled, even though the save would have failed
    // as well.
    EXPECT_FALSE(ClickViewerOption(region_style_ids::kBorderArea, path, s, vsel).handled);
}

// The first poll with 0 reports nothing, so the follower starts out as if 0 had been seen.
// Afterwards 1 gives true and 0 gives false, each only when it differs from the value before.
TEST(HideRequestFollower, ActsOnlyOnChanges) {
    HideRequestFollower f;
    EXPECT_EQ(f.Poll(0), std::nullopt);
    EXPECT_EQ(f.Poll(1), true);
    EXPECT_EQ(f.Poll(1), std::nullopt);
    EXPECT_EQ(f.Poll(0), false);
    EXPECT_EQ(f.Poll(0), std::nullopt);
    // Any other value is remembered but shows or hides nothing.
    EXPECT_EQ(f.Poll(2), std::nullopt);
    // The 2 was remembered, so this 0 counts as a change and gives false again, although the last
    // reported answer was false too.
    EXPECT_EQ(f.Poll(0), false);
}

}  // namespace
}  // namespace nivora
