/*
 * Drives MainControl through its handlers against a FakeView and a real settings file in a
 * temporary folder, then checks what the view recorded, what was saved and which ProcessSignals
 * were raised. The fixture builds the control without starting it, so each test decides when the
 * start runs and what lies in the work folder by then. Some changes reach the window only on Tick,
 * which tests call by hand because no loop runs. Where a second control is needed, after an exit
 * for instance, it is built on the same signals and settings path.
 */
#include "app/main_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "camera/camera_source.h"
#include "core/app/temp_folder.h"
#include "core/app/unprivileged.h"
#include "core/main_window/fake_view.h"
#include "imagefile/text_helpers.h"
#include "imagefile/work_files_in_background.h"
#include "resources/img_import_ids.h"

namespace nivora {

using namespace img_import_ids;
namespace {

namespace fs = std::filesystem;
using testing::FakeView;

const std::string kFixtures = NIVORA_IMPORT_FIXTURES;
const std::string kBmp = kFixtures + "/mono8.bmp";
const std::string kTif = kFixtures + "/mono8.tif";

class MainControlTest : public ::testing::Test {
  protected:
    // The work folder is only named here. A test that puts files into it before any start has to
    // create it first.
    void SetUp() override {
        root = testing_support::TestNamedFolder("mc_");
        work = (root / "Quelm/Nivora").string();
        settingsPath = work + "/Nivora.ini";
        control = std::make_unique<MainControl>(view, signals, settingsPath, work);
    }
    void TearDown() override {
        // Work files still being written would fail once their folder is gone.
        WorkFilesInBackground::OfProgram().Wait();
        // A failed background write would not show in the test body, so it is turned into a test
        // failure here, after the wait has let all of them finish.
        EXPECT_FALSE(WorkFilesInBackground::OfProgram().TakeFailure().has_value());
        fs::remove_all(root);
    }

    // Reads the file and not the control's memory, so a match proves the value was saved. The key
    // is passed with its equals sign.
    std::string Setting(const std::string& key) {
        std::string value;
        ReadSettingValue(settingsPath, key, value);
        return value;
    }
    void Start(const std::string& commandLine = "") {
        control->Start(commandLine);
        // The first start in an empty folder reports the new settings file. Dropping that box lets
        // tests count boxes from zero; a test interested in boxes shown during the start calls
        // control->Start itself.
        view.boxes.clear();
    }
    ButtonLook Look(int id) { return view.buttons.at(id).look; }

    fs::path root;
    std::string work, settingsPath;
    // Declared before view and control because the view keeps a reference to it and the control is
    // handed both. Members are destroyed in reverse order, so the signals go last.
    ProcessSignals signals;
    FakeView view{signals};
    std::unique_ptr<MainControl> control;
};

TEST_F(MainControlTest, FirstStartWritesDefaultsAndShowsTheTypedSize) {
    fs::create_directories(work);
    // Two leftovers with similar names: number 05 is the program's own and must go, number 10 must
    // survive the cleanup.
    std::ofstream(work + "/import_img_05.tiff") << "left over";
    std::ofstream(work + "/import_img_10.bmp") << "not ours";
    control->Start("");
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].kind, "message");
    EXPECT_EQ(view.boxes[0].middle, "Created a default initial file.");
    EXPECT_EQ(Setting("IMG_SIZE="), "0.500");
    EXPECT_EQ(control->Settings().IMG_SIZE, "0.500");
    EXPECT_FALSE(fs::exists(work + "/import_img_05.tiff"));
    EXPECT_TRUE(fs::exists(work + "/import_img_10.bmp"));

    ASSERT_EQ(view.sizeItems.size(), 15u);
    // Both ends of the list are padded to nine characters: seven spaces before "5%" and four
    // before "1000%".
    EXPECT_EQ(view.sizeItems[0], "       5%");
    EXPECT_EQ(view.sizeItems[14], "    1000%");
    // The default is shown as a typed size: no entry is selected, and the stored factor 0.500
    // appears as 50% in the text.
    EXPECT_EQ(view.sizeSelection, -1);
    EXPECT_EQ(view.sizeText, "        50%");
    EXPECT_EQ(view.title, "Nivora");
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Unavailable);
    EXPECT_EQ(view.buttons.at(kEditButton).caption, "EDIT");
    // The default MAIN_POS is LAST, so the window goes to the saved point, whose default x is 10.
    EXPECT_TRUE(view.placement.atPoint);
    EXPECT_EQ(view.placement.x, 10);

    // A second start finds the file complete and says nothing.
    FakeView again{signals};
    // A new control on the same path has to read the file the first one wrote, which shows that
    // the defaults form a complete settings file.
    MainControl second(again, signals, settingsPath, work);
    second.Start("");
    EXPECT_TRUE(again.boxes.empty());
}

TEST_F(MainControlTest, PlacementByMainPos) {
    struct Row {
        std::string pos;
        // Only LAST uses the saved point. TR goes to 98 percent across, and a word that is not
        // known, such as MIDDLE, falls back to the same place as TL.
        bool atPoint;
        int xPercent;
    } rows[] = {{"TL", false, 3}, {"TR", false, 98}, {"LAST", true, 3}, {"MIDDLE", false, 3}};
    for (const Row& row : rows) {
        AppSettings s;
        s.MAIN_POS = row.pos;
        s.MAIN_POS_X = "-20";
        s.MAIN_POS_Y = "7";
        const MainPlacement p = PlacementFor(s);
        EXPECT_EQ(p.atPoint, row.atPoint) << row.pos;
        EXPECT_EQ(p.xPercent, row.xPercent) << row.pos;
        EXPECT_EQ(p.yPercent, 3) << row.pos;
        if (row.atPoint) {
            // Negative coordinates pass through unchanged, as a window partly off the left edge
            // needs.
            EXPECT_EQ(p.x, -20);
            EXPECT_EQ(p.y, 7);
        }
    }
}

TEST_F(MainControlTest, SizeFromTheListIsSavedWithoutBlankingOtherKeys) {
    Start();
    // Plays the user's pick: the handler asks the view for the selection. Entry 10 is stored as
    // the factor 1.00, and entry 12 further down as 2.00.
    view.sizeSelection = 10;
    control->OnSizeSelected();
    EXPECT_EQ(Setting("IMG_SIZE="), "1.00");
    EXPECT_EQ(control->Settings().IMG_SIZE, "1.00");

    // A file that lost a key cannot be loaded whole; the choice still lands and nothing else
    // is overwritten.
    std::string text;
    {
        std::ifstream in(settingsPath, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = text.find("PATH_CSV=");
    // Removes the whole line including its newline, hence the + 1. If the key were absent, at
    // would be npos and erase would throw, so the test cannot go on with an untouched file.
    text.erase(at, text.find('\n', at) + 1 - at);
    std::ofstream(settingsPath, std::ios::binary) << text;
    view.sizeSelection = 12;
    control->OnSizeSelected();
    EXPECT_EQ(Setting("IMG_SIZE="), "2.00");
    // These keys were still in the damaged file. Writing back a whole set of settings after a load
    // that failed could have blanked them, so only the chosen key may change.
    EXPECT_EQ(Setting("MAIN_POS="), "LAST");
    EXPECT_EQ(Setting("AUTO_BIT="), "ON");
}

TEST_F(MainControlTest, TypedSizeIsConvertedOrRefused) {
    Start();
    view.sizeText = "75";
    control->OnEnterKey();
    // What is typed is a percentage and what is stored is a factor: 75 becomes 0.75. An index of
    // -1 means the size is shown as text and not as a list entry.
    EXPECT_EQ(Setting("IMG_SIZE="), "0.75");
    EXPECT_EQ(control->DisplaySizeIndex(), -1);
    // The padded text with its percent sign appears only on the next Tick; until then the box
    // holds the bare 75.
    control->Tick();
    EXPECT_EQ(view.sizeText, "        75%");

    view.sizeText = "50%%";
    control->OnEnterKey();
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].bottom, "The input string is invalid.");
    // A refused text is replaced by the size in use at once, without waiting for a Tick.
    EXPECT_EQ(view.sizeText, "        75%");

    // This one is a valid number but too small a percentage, so it gets the range box and not the
    // invalid string error. The saved size stays as it was.
    view.sizeText = "0.94";
    control->OnEnterKey();
    ASSERT_EQ(view.boxes.size(), 2u);
    EXPECT_EQ(view.boxes[1].kind, "range");
    EXPECT_EQ(Setting("IMG_SIZE="), "0.75");
}

TEST_F(MainControlTest, DefaultSavedByAViewerShowsOnTheNextTick) {
    Start();
    // Shows 75% first, so that the later 55% can only come from the flagged change.
    view.sizeText = "75";
    control->OnEnterKey();
    control->Tick();
    // A viewer's "Save as Default Size" writes the shared settings and raises the flag.
    control->Settings().IMG_SIZE = "0.55";
    signals.defaultSizeSaved = 1;
    control->Tick();
    // The Tick that acts on the flag also clears it, so one save is taken up once.
    EXPECT_EQ(signals.defaultSizeSaved, 0);
    EXPECT_EQ(control->DisplaySizeIndex(), -1);
    EXPECT_EQ(view.sizeText, "        55%");
}

TEST_F(MainControlTest, TitleCountsOpenViewers) {
    Start();
    // Set by hand because FakeView does not count its viewers. At zero the title loses the bracket
    // altogether.
    signals.openViewerCount = 2;
    control->Tick();
    EXPECT_EQ(view.title, "Nivora  (N=2 )");
    signals.openViewerCount = 0;
    control->Tick();
    EXPECT_EQ(view.title, "Nivora");
}

TEST_F(MainControlTest, CurrentPathFollowsSuccessfulImportsOnly) {
    Start();
    // The path box used once, so previousPath is stale from then on.
    control->OnEditButton();
    // Editing must be on before the text is set, since entering it fills the box with the current
    // path.
    view.pathText = kBmp;
    control->OnEnterKey();
    ASSERT_EQ(view.viewers.size(), 1u);
    EXPECT_EQ(control->CurrentPath(), kBmp);

    view.openAnswers = {kTif};
    control->OnOpen();
    ASSERT_EQ(view.viewers.size(), 2u);
    // The typed import before this did not move the dialog's folder: it still starts in the
    // pictures folder given by QueryUserFolders.
    EXPECT_EQ(view.openDialogInitialNames.back(), "/pics/*.*");
    // The readable kinds come first, so the folder opens showing only what can be opened.
    EXPECT_EQ(view.openDialogFilters.back(),
              "Image Files(*.bmp;*.tif;*.tiff;*.png;*.pgm;*.ppm;*.pnm)|"
              "*.bmp;*.tif;*.tiff;*.png;*.pgm;*.ppm;*.pnm|All Files(*.*)|*.*|"
              "BMP Files(*.bmp)|*.bmp|TIFF Files(*.tif;*.tiff)|*.tif;*.tiff|PNG Files(*.png)|*.png|"
              "PGM/PPM Files(*.pgm;*.ppm;*.pnm)|*.pgm;*.ppm;*.pnm||");
    EXPECT_EQ(control->CurrentPath(), kTif);
    // Only the folder is saved, with its trailing slash, ready for a name or pattern to be
    // appended.
    EXPECT_EQ(Setting("PATH_OPEN="), kFixtures + "/");
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Ready);
    EXPECT_EQ(Look(kOpenButton), ButtonLook::Ready);

    view.openAnswers = {kFixtures + "/missing.bmp"};
    control->OnOpen();
    EXPECT_EQ(view.boxes.back().bottom, "Failed to Open Image File");
    // The failed path was never taken over, so RELOAD further down still reads kTif.
    EXPECT_EQ(control->CurrentPath(), kTif);
    EXPECT_EQ(Setting("PATH_OPEN="), kFixtures + "/");

    view.openAnswers = {std::nullopt};
    control->OnOpen();
    EXPECT_EQ(view.viewers.size(), 2u);
    // ShownPath is the path shortened to fit 45, while CurrentPath stays whole for reading the
    // file.
    EXPECT_EQ(control->ShownPath(), ShortenForDisplay(45, kTif));

    control->OnReload();
    ASSERT_EQ(view.viewers.size(), 3u);
    EXPECT_EQ(view.viewers.back().sourcePath, kTif);
}

// Import Raw...: the file, then its frame; the choice is asked with what was kept, kept
// again, and RELOAD reads the file the same way (judged by its bytes it is no image).
TEST_F(MainControlTest, ImportRawAsksTheFrameKeepsTheChoiceAndReloadsSo) {
    Start();
    const std::string raw = (root / "frame.raw").string();
    // Twelve bytes are exactly one 4 x 3 frame at one byte per pixel, matching the scripted
    // answer.
    std::ofstream(raw, std::ios::binary) << std::string(12, '\x10');
    view.openAnswers = {raw};
    view.rawAnswers = {RawFrameSpec{4, 3, 0, pixelformat::PixelFormat::Mono8}};
    control->OnImportRaw();
    ASSERT_EQ(view.rawQuestions.size(), 1u);
    EXPECT_EQ(view.rawQuestions[0].path, raw);
    EXPECT_EQ(view.rawQuestions[0].fileSize, 12u);
    EXPECT_EQ(view.rawQuestions[0].kept, "");
    ASSERT_EQ(view.viewers.size(), 1u);
    EXPECT_EQ(view.viewers[0].width, 4);
    EXPECT_EQ(view.viewers[0].height, 3);
    // The choice is kept as text, and this same string comes back as the kept argument of the next
    // question.
    EXPECT_EQ(Setting("RAW_FRAME="), "4x3:Mono8");
    EXPECT_EQ(Setting("PATH_OPEN="), root.string() + "/");
    EXPECT_EQ(control->CurrentPath(), raw);
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Ready);

    // No further raw answer is scripted here, so RELOAD has to use the remembered frame without
    // asking. The question count of 2 below confirms that neither this nor ENTER asked.
    control->OnReload();
    ASSERT_EQ(view.viewers.size(), 2u);
    EXPECT_EQ(view.viewers[1].width, 4);
    control->OnEditButton();  // ENTER on the same path: the same file, read as it was
    control->OnEnterKey();
    ASSERT_EQ(view.viewers.size(), 3u);

    // Cancelled at the frame: nothing is imported and the kept choice stays.
    view.openAnswers = {raw};
    // The file was chosen but the frame was not, so the flow stops between the two questions
    // without any box.
    view.rawAnswers = {std::nullopt};
    control->OnImportRaw();
    EXPECT_EQ(view.rawQuestions.back().kept, "4x3:Mono8");
    EXPECT_EQ(view.viewers.size(), 3u);
    EXPECT_TRUE(view.boxes.empty());

    // A path that cannot be read is named as Open names it, without asking for a frame.
    view.openAnswers = {(root / "missing.raw").string()};
    control->OnImportRaw();
    // Still the two earlier questions: the unreadable file is caught before the frame is asked
    // for.
    EXPECT_EQ(view.rawQuestions.size(), 2u);
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].bottom, "Failed to Open Image File");
    EXPECT_EQ(control->CurrentPath(), raw);

    // A file read by bytes again forgets the frame: RELOAD judges it by its bytes too.
    view.openAnswers = {kBmp};
    // Opening by bytes replaces both the path and the way of reading it. A 4 x 3 frame still
    // remembered here would be applied to the BMP on RELOAD.
    control->OnOpen();
    control->OnReload();
    EXPECT_EQ(view.viewers.back().sourcePath, kBmp);
    EXPECT_EQ(view.viewers.back().fileKind, 1u);
}

TEST_F(MainControlTest, DropImportsTheFirstFileOnly) {
    Start();
    control->OnDrop({kBmp, kTif, kBmp});
    ASSERT_EQ(view.viewers.size(), 1u);
    EXPECT_EQ(control->CurrentPath(), kBmp);
    // The first file fails and the second is readable, yet nothing opens: a failure does not move
    // on to the next dropped file.
    control->OnDrop({kFixtures + "/text.bmp", kTif});
    EXPECT_EQ(view.viewers.size(), 1u);
    EXPECT_EQ(control->CurrentPath(), kBmp);
}

TEST_F(MainControlTest, SeveralStartFilesFillTheFreeSlotsThenTooManyOnce) {
    // With kBmp passed separately there are ten files. One is unreadable, which leaves nine images
    // for eight slots.
    std::vector<std::string> further(9, kBmp);
    further[0] = kTif;
    further[1] = kFixtures + "/text.bmp";  // fails on its own; the next ones still open
    // Without this the view would leave every slot unmarked and the limit could not be reached.
    view.viewersHoldSlots = true;
    control->Start(kBmp, further);
    ASSERT_EQ(view.viewers.size(), 8u);
    EXPECT_EQ(view.viewers[1].sourcePath, kTif);
    // The fixture's Start would have cleared the first of these; control->Start is called
    // directly, also because the helper takes no further files.
    ASSERT_EQ(view.boxes.size(), 3u);  // the fresh settings file, text.bmp, the ninth image
    EXPECT_EQ(view.boxes[1].bottom, "This is an unsupported or invalid image file.");
    EXPECT_EQ(view.boxes[2].top, "Too many images!");
    EXPECT_EQ(control->CurrentPath(), "");  // no path to reload, as with one file
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Unavailable);
}

TEST_F(MainControlTest, HandedOverFilesOpenAsDroppedOnceNothingElseRuns) {
    Start();
    control->OnEditButton();
    // Two separate hand-overs wait in the order they came, and both open on the same Tick once
    // editing has ended.
    control->OnHandedOver({kBmp});
    control->OnHandedOver({kTif});
    control->Tick();
    EXPECT_TRUE(view.viewers.empty());  // not into a path being typed
    control->OnEditButton();            // ENTER with nothing typed before: nothing imported
    control->Tick();
    ASSERT_EQ(view.viewers.size(), 2u);
    EXPECT_EQ(view.viewers[0].sourcePath, kBmp);
    EXPECT_EQ(view.viewers[1].sourcePath, kTif);
    EXPECT_EQ(control->CurrentPath(), kTif);
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Ready);
    control->Tick();
    EXPECT_EQ(view.viewers.size(), 2u);  // each hand-over is opened once
}

TEST_F(MainControlTest, EditingSwitchesLooksAndImportsWhenItShould) {
    Start();
    control->OnEditButton();
    EXPECT_TRUE(control->Editing());
    EXPECT_TRUE(view.pathEditing);
    // The size box and the other buttons are locked while a path is typed, so no second import can
    // start from them.
    EXPECT_FALSE(view.sizeEnabled);
    EXPECT_EQ(Look(kEditButton), ButtonLook::Editing);
    EXPECT_EQ(view.buttons.at(kEditButton).caption, "ENTER");
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Unavailable);
    EXPECT_EQ(Look(kOpenButton), ButtonLook::Unavailable);

    // First use of the box: the button discards the text.
    view.pathText = kBmp;
    // With no current path yet, the button only leaves editing. The Enter key below imports the
    // same text, so the two ways out differ on first use.
    control->OnEditButton();
    EXPECT_FALSE(control->Editing());
    EXPECT_FALSE(view.pathEditing);
    EXPECT_TRUE(view.sizeEnabled);
    EXPECT_EQ(view.buttons.at(kEditButton).caption, "EDIT");
    EXPECT_TRUE(view.viewers.empty());
    EXPECT_EQ(control->CurrentPath(), "");
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Unavailable);

    // The Enter key imports it.
    control->OnEditButton();
    // The discarded text does not return: the box opens with the current path, which is still
    // empty.
    EXPECT_EQ(view.pathText, "");
    view.pathText = kBmp;
    control->OnEnterKey();
    ASSERT_EQ(view.viewers.size(), 1u);
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Ready);

    // With a path in use the button imports a changed text, and a failure goes back.
    control->OnEditButton();
    EXPECT_EQ(view.pathText, kBmp);
    view.pathText = kFixtures + "/text.bmp";
    // The text now differs from the current path, so here the button does import. When that fails,
    // the path and the RELOAD button return to their earlier state.
    control->OnEditButton();
    EXPECT_EQ(view.boxes.back().bottom, "This is an unsupported or invalid image file.");
    EXPECT_EQ(control->CurrentPath(), kBmp);
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Ready);
}

TEST_F(MainControlTest, CommandLineImageIsNotThePathToReload) {
    Start(kBmp);
    ASSERT_EQ(view.viewers.size(), 1u);
    // The image opened, but it leaves no trace in the path box, so there is nothing for RELOAD to
    // read again.
    EXPECT_EQ(view.pathText, "");
    EXPECT_EQ(control->CurrentPath(), "");
    EXPECT_EQ(Look(kReloadButton), ButtonLook::Unavailable);
    EXPECT_EQ(view.sizeSelection, -1);
    EXPECT_EQ(view.sizeText, "        50%");
}

TEST_F(MainControlTest, FailedCommandLineImageLeavesThePathBoxAsItWas) {
    // Called on the control directly because the fixture's Start would clear the error box
    // examined here.
    control->Start(kFixtures + "/text.bmp");
    ASSERT_FALSE(view.boxes.empty());
    EXPECT_EQ(view.boxes.back().bottom, "This is an unsupported or invalid image file.");
    EXPECT_TRUE(view.viewers.empty());
    EXPECT_EQ(view.pathText, "");
    EXPECT_EQ(control->ShownPath(), "");
    EXPECT_EQ(control->CurrentPath(), "");
}

TEST_F(MainControlTest, CloseAllAsksOnlyWithViewersOpen) {
    Start();
    // No answer is scripted yet, so with no viewer open the question must not be asked at all.
    control->OnCloseAll();
    EXPECT_TRUE(view.boxes.empty());
    EXPECT_FALSE(control->CloseAllEnabled());

    // Slot and count are both set by hand, as an open viewer would leave them.
    signals.slots[3].viewerOpen = 1;
    signals.openViewerCount = 1;
    EXPECT_TRUE(control->CloseAllEnabled());
    // The first question is refused and must raise no request; the second is accepted.
    view.okCancelAnswers = {false, true};
    control->OnCloseAll();
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].suffix, ": Confirmation");
    EXPECT_EQ(view.boxes[0].middle, "Are you sure you want to close all viewer windows?");
    for (const SlotSignals& s : signals.slots) EXPECT_EQ(s.viewerCloseRequest, 0);
    control->OnCloseAll();
    // The request goes to every slot and not just to slot 3, the only one marked open.
    for (const SlotSignals& s : signals.slots) EXPECT_EQ(s.viewerCloseRequest, 1);
}

TEST_F(MainControlTest, RestoreDefaultsAfterConfirmation) {
    Start();
    view.sizeSelection = 10;
    control->OnSizeSelected();
    view.okCancelAnswers = {false, true};
    // Refused, so the 1.00 chosen above must stay in the file.
    control->OnRestoreDefaults();
    EXPECT_EQ(Setting("IMG_SIZE="), "1.00");
    control->OnRestoreDefaults();
    EXPECT_EQ(Setting("IMG_SIZE="), "0.500");
    EXPECT_EQ(control->Settings().IMG_SIZE, "0.500");
    // Two questions and one notice: the refused attempt adds no notice of its own.
    ASSERT_EQ(view.boxes.size(), 3u);
    EXPECT_EQ(view.boxes[0].middle, "Are you sure you want to restore the default settings?");
    EXPECT_EQ(view.boxes[2].kind, "info");
    EXPECT_EQ(view.boxes[2].suffix, ": Information");
    EXPECT_EQ(view.boxes[2].middle, "Defaults have been restored.");
}

TEST_F(MainControlTest, EachOptionDialogOpensOnce) {
    Start();
    control->OnViewerOption();
    // FakeView returns at once without marking the dialog closed, so the second call finds it
    // still open and does nothing.
    control->OnViewerOption();
    control->OnRegionStyle();
    control->OnRegionStyle();
    control->OnMainOption();
    control->OnMainOption();
    EXPECT_EQ(view.viewerOptions, 1);
    EXPECT_EQ(view.regionStyles, 1);
    EXPECT_EQ(view.mainOptions, 1);
    // Cleared by hand to play the closing; the next call may then open the dialog again.
    signals.regionStyleOpen = 0;  // the dialog closed
    control->OnRegionStyle();
    EXPECT_EQ(view.regionStyles, 2);
}

TEST_F(MainControlTest, ExitRaisesRequestsCleansUpAndSavesThePosition) {
    Start();
    // With TL the saved point is not used for placing, yet the exit must still record it, so that
    // a later change to LAST finds a recent position.
    WriteSettingValue(settingsPath, "MAIN_POS=", "TL");
    std::ofstream(work + "/import_img_03.bmp") << "x";
    std::ofstream(work + "/import_img_10.bmp") << "x";
    view.windowX = 123;
    view.windowY = -4;
    control->OnExit();
    EXPECT_EQ(Setting("MAIN_POS_X="), "123");
    EXPECT_EQ(Setting("MAIN_POS_Y="), "-4");
    EXPECT_FALSE(fs::exists(work + "/import_img_03.bmp"));
    EXPECT_TRUE(fs::exists(work + "/import_img_10.bmp"));
    for (const SlotSignals& s : signals.slots) {
        // Each of the eight requests counts one, so a sum of 8 in every slot means none was left
        // out.
        EXPECT_EQ(s.viewerCloseRequest + s.histogramCloseRequest + s.statisticsCloseRequest +
                      s.hLineHideRequest + s.vLineHideRequest + s.hProfileCloseRequest +
                      s.vProfileCloseRequest + s.imageInfoCloseRequest,
                  8);
    }
    EXPECT_EQ(view.ended, 1);
    // A second exit must not run the sequence again or end the loop twice.
    control->OnExit();
    EXPECT_EQ(view.ended, 1);
}

// A signal runs the same exit sequence, but nobody is there to answer a box: every loop
// ends first and a delete failure shows nothing.
TEST_F(MainControlTest, TerminationSignalExitsWithoutWaitingForAnyone) {
    Start();
    std::ofstream(work + "/import_img_03.bmp") << "x";
    view.windowX = 55;
    control->OnTerminationSignal();
    EXPECT_EQ(view.allLoopsEnded, 1);
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(Setting("MAIN_POS_X="), "55");
    EXPECT_FALSE(fs::exists(work + "/import_img_03.bmp"));
    // Whichever way the exit came first, both a later signal and a later menu exit are ignored.
    control->OnTerminationSignal();
    control->OnExit();
    EXPECT_EQ(view.ended, 1);

    // Root's file in root's folder, open to look at: nobody cannot delete it.
    std::ofstream(work + "/import_img_04.bmp") << "x";
    // Mode 0755 lets another user enter the folders but not write to them, and deleting a file
    // needs write permission on its folder. That makes the cleanup fail on purpose.
    for (const fs::path& p : {root, root / "Quelm", fs::path(work)})
        fs::permissions(p, fs::perms(0755));
    // The result comes back as text, where an empty string means success. Both returns have to be
    // std::string because a lambda without a declared type must deduce the same one from each.
    const std::string failure = testing_support::RunUnprivileged([&] {
        FakeView quiet{signals};
        // A fresh control is needed, since the fixture's one has already exited and would ignore
        // the signal.
        MainControl unprivileged(quiet, signals, settingsPath, work);
        unprivileged.OnTerminationSignal();
        if (!quiet.boxes.empty()) return "a box was shown: " + quiet.boxes[0].middle;
        return quiet.ended == 1 ? std::string() : std::string("the main loop did not end");
    });
    EXPECT_EQ(failure, "");
    // The file is still there, so the deletion really failed and the missing box was a true test
    // of silence.
    EXPECT_TRUE(fs::exists(work + "/import_img_04.bmp"));
}

// Names in the work folder other than the settings file and the lock.
std::vector<std::string> WorkNames(const std::string& work) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work)) {
        const std::string name = e.path().filename().string();
        if (name != "Nivora.ini") names.push_back(name);
    }
    return names;
}

TEST_F(MainControlTest, ASignalDuringTheStartRunsTheExitSequenceAndNothingStartsAfterIt) {
    // During the splash page (after the preload wrote ahead) and during the first start's
    // notice: the preload's files go, no import follows, and the position of a window never
    // placed is not saved.
    for (const bool duringNotice : {false, true}) {
        SCOPED_TRACE(duringNotice ? "notice" : "splash page");
        // Each round starts from an empty work folder. Without a settings file Start shows its
        // first notice, and that is what triggers the callback below.
        fs::remove_all(root);
        fs::create_directories(work);
        FakeView v{signals};
        MainControl c(v, signals, settingsPath, work);
        c.Preload(kTif);
        if (duringNotice) {
            // The signal arrives while Start is still on the stack, waiting in the message box.
            // Once the box returns, Start has to see the exit and stop before placing the window
            // or importing.
            v.whileAppMessage = [&] { c.OnTerminationSignal(); };
            c.Start(kTif);
        } else {
            c.OnTerminationSignal();
        }
        EXPECT_TRUE(c.Exited());
        EXPECT_EQ(v.ended, 1);
        EXPECT_TRUE(v.viewers.empty());
        // The default settings place the window at a point, so atPoint would be true had Start
        // gone on to place it.
        EXPECT_FALSE(v.placement.atPoint);
        EXPECT_EQ(WorkNames(work), std::vector<std::string>{});
        if (duringNotice) {
            // The default is 10 while FakeView's window sits at 0, so saving the position would
            // have left 0 here.
            EXPECT_EQ(Setting("MAIN_POS_X="), "10");
        }
    }
}

TEST_F(MainControlTest, EveryStartRemovesWhatGoneProcessesWroteAheadButNotThroughLinks) {
    fs::create_directories(work);
    const fs::path outside = root / "outside.bin";
    std::ofstream(outside) << "not the program's";
    std::ofstream(work + "/.preload_999999.bmp") << "left by a killed start";
    // The link itself must be removed like any leftover file, without following it to the file
    // outside.
    fs::create_symlink(outside, work + "/.preload_999999.bin");
    fs::create_directory(work + "/.preload_folder");
    control->Preload("");  // a start without an image
    // The folder shares the name prefix but is not a file, so it stays.
    EXPECT_EQ(WorkNames(work), std::vector<std::string>{".preload_folder"});
    // The text written above is 17 bytes long; a smaller size would mean the file had been emptied
    // through the link.
    EXPECT_EQ(fs::file_size(outside), 17u);
}

TEST_F(MainControlTest, MinimizeHidesAndRestoreRelaysOut) {
    Start();
    control->OnMinimized(true);
    for (std::uint8_t h : signals.hideRequests) EXPECT_EQ(h, 1);
    // Minimizing only hides. The new layout is requested on restoring, when the windows are
    // visible again.
    for (std::uint8_t r : signals.relayoutRequest) EXPECT_EQ(r, 0);
    control->OnMinimized(false);
    for (std::uint8_t h : signals.hideRequests) EXPECT_EQ(h, 0);
    for (std::uint8_t r : signals.relayoutRequest) EXPECT_EQ(r, 1);
}

}  // namespace
}  // namespace nivora

namespace nivora {
namespace {

// Exit, by the menu or by a signal, stops every camera before anything else is torn down.
TEST_F(MainControlTest, ExitAndTerminationSignalStopEveryCameraFirst) {
    ::setenv("NIVORA_FAKE_CAMERA", "1", 1);
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal);
        // Built anew for each round because a control that has exited ignores a second exit.
        control = std::make_unique<MainControl>(view, signals, settingsPath, work);
        Start();
        std::string error;
        // Opened directly and not through the control, so the exit has to reach cameras the
        // control was never told about.
        std::unique_ptr<CameraSource> camera = OpenCamera("Fake_1", {}, error);
        ASSERT_TRUE(camera) << error;
        // Checked first, so that Stopped below is a change made by the exit and not the state the
        // camera began in.
        EXPECT_EQ(camera->Status().state, SourceState::Running);
        if (bySignal) control->OnTerminationSignal();
        else control->OnExit();
        EXPECT_EQ(camera->Status().state, SourceState::Stopped);
    }
}

}  // namespace
}  // namespace nivora
