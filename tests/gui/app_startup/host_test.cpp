/*
 * Checks how the program starts or declines to start, from the single-instance lock to the main
 * window. Two tests run CNivoraApp::InitInstance with a lock that is held or cannot be made, and
 * expect one message box, exit status 1 and no modal window. The third runs the host dialog
 * directly, past the lock, with a path that is too long. XDG_CONFIG_HOME is set first each time,
 * because the lock and the settings depend on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/windows/nivora_app.h"
#include "core/app/temp_folder.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "platform/system/system.h"
#include "resources/img_import_ids.h"

namespace nivora {
namespace {

using harness::Shown;

struct TempDir : testing_support::TempFolder {
    TempDir() : TempFolder("nivora-host") {}
};

TEST(CNivoraDlg, EndsWithANoticeWhenAnotherInstanceHoldsTheLock) {
    TempDir dir;
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1), 0);
    // The running instance; the lock stays with this process from here on.
    ASSERT_EQ(system::AcquireSingleInstanceLock(), system::LockResult::Acquired);

    // Without files there is nothing to hand over; with a file but no instance listening
    // (one without the hand-over) the file cannot be handed over either.
    const std::vector<std::vector<std::string>> starts = {{}, {"/img/a.bmp"}};
    for (const std::vector<std::string>& arguments : starts) {
        // A new harness each round, so boxes and windows of the first start are not counted in the
        // second.
        harness::Harness h;
        std::vector<std::pair<std::string, std::string>> boxes;
        // The box comes up inside InitInstance, so its handler must be in place before the call.
        h.User().OnMessageBox([&](const std::string& text, const std::string& caption) {
            boxes.emplace_back(text, caption);
        });
        CNivoraApp app;
        app.SetArguments("/usr/bin/nivora", arguments);
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.ExitCode(), 1) << arguments.size();
        // Stops here if no box came, as the lines below index the list.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, "\"Nivora\" is already open !");
        EXPECT_EQ(boxes[0].second, "Nivora");
        // Neither the host nor the main window was ever shown.
        EXPECT_EQ(h.Record().Count(Shown::Kind::Modal), 0);
    }
}

TEST(CNivoraApp, EndsWithAFailureStatusWhenTheLockCannotBeMade) {
    TempDir dir;
    // The config folder's path names a plain file, so nothing can be created beneath it and taking
    // the lock fails.
    const std::filesystem::path notAFolder = dir / "config";
    std::ofstream(notAFolder) << "x";
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", notAFolder.c_str(), 1), 0);

    harness::Harness h;
    std::vector<std::pair<std::string, std::string>> boxes;
    h.User().OnMessageBox([&](const std::string& text, const std::string& caption) {
        boxes.emplace_back(text, caption);
    });
    CNivoraApp app;
    app.SetArguments("/usr/bin/nivora", {"/img/a.bmp"});
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ExitCode(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    // A different text from the one for a running instance: a failed lock must not be mistaken for
    // a held one.
    EXPECT_EQ(boxes[0].first, "\"Nivora\" found opening error");
    EXPECT_EQ(boxes[0].second, "Nivora");
    EXPECT_EQ(h.Record().Count(Shown::Kind::Modal), 0);
}

TEST(CNivoraDlg, RefusesAnOverlongPathAndStillRunsTheMainWindow) {
    TempDir dir;
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1), 0);

    harness::Harness h;
    std::vector<std::string> texts;
    h.User().OnMessageBox([&](const std::string& text, const std::string& caption) {
        EXPECT_EQ(caption, "Nivora");
        texts.push_back(text);
    });
    // Modal windows take their answers in the order queued: first the splash page, then the main
    // window.
    h.User().LetModalEndByItself();  // the splash page
    bool mainWindowRan = false;
    h.User().OnModal([&](ui::Dialog& d) {
        mainWindowRan = true;
        EXPECT_EQ(d.TemplateId(), img_import_ids::kTemplate);
        // RunModal below returns only once the main window has been closed.
        harness::CloseBox(d);
    });
    CNivoraDlg host;
    // "/img/" and 260 letters make 265 characters. The path is refused and left empty, yet
    // start-up goes on.
    host.rawCommandLine = BuildRawCommandLine("/usr/bin/nivora", {"/img/" + std::string(260, 'a')});
    EXPECT_EQ(host.RunModal(), ui::kIdOk);
    EXPECT_TRUE(mainWindowRan);
    EXPECT_EQ(host.commandLinePath, "");
    ASSERT_FALSE(texts.empty());
    // Only the first text is compared, since a new config folder may bring the first-start notice
    // as well.
    EXPECT_EQ(texts[0], kPathTooLongMessage);
    EXPECT_FALSE(host.IsVisible());
}

}  // namespace
}  // namespace nivora
