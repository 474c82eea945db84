#pragma once
// A viewer's shared state without its window, as the tool windows see it, and the steps the
// tool window tests take alike.
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "harness/drive.h"
#include "harness/harness.h"
#include "resources/histogram_ids.h"
#include "settings/app_settings.h"
#include "slots/slot_signals.h"
#include "viewer/windows/coordinate_dialog.h"
#include "viewstate/viewer_state.h"

namespace nivora::testing_support {

struct ToolViewer {
    ViewerState state;
    AppSettings settings;
    std::string settingsPath;
    std::uint8_t relayout = 0;

    ToolViewer(std::uint16_t width, std::uint16_t height, bool colour, std::uint32_t bits = 8) {
        ResetSignals();
        // ctest runs each test in its own process, several at once: one file per process.
        settingsPath =
            ::testing::TempDir() + "analysis_gui_settings_" + std::to_string(::getpid()) + ".ini";
        std::remove(settingsPath.c_str());
        // A settings file as the program writes it at its first start.
        EXPECT_TRUE(WriteDefaultSettings(settingsPath, {"/docs", "/pictures"}));
        settings.LVL_CURSOR = "ON";
        settings.HIS_BINNING = "OFF";
        settings.CAP_STYLE = "NAME";
        ImageRecord& r = state.record;
        r.slot = 0;
        r.fileName = "sample.tif";
        r.sourcePath = "/data/images/sample.tif";
        r.width = width;
        r.height = height;
        r.isColour = colour ? 1 : 0;
        r.bitsPerSample = bits;
        r.displayRatio = "1.0";
        state.bits = bits;
        state.typeText = "8bit  B/W  TIFF ";
        state.settings = &settings;
        state.settingsPath = &settingsPath;
        state.signals = &SlotSignalsOf(0);
        state.relayoutRequest = &relayout;
        state.coordinatesDialogs = &CoordinatesDialogsOfViewers();
        state.channelSelection.fill(colour ? 4 : 0);
        state.regionRect = {10, 20, 109, 69};
        state.pixels.assign(static_cast<std::size_t>(width) * height * (colour ? 3 : 1), 0);
        SlotSignals& s = SlotSignalsOf(0);
        s.viewerOpen = 1;
        s.imageWidth = width;
        s.imageHeight = height;
    }
    ~ToolViewer() { std::remove(settingsPath.c_str()); }
    ToolViewer(const ToolViewer&) = delete;
    ToolViewer& operator=(const ToolViewer&) = delete;
};

// The export command of a tool window's context menu, its save dialog answered with
// `answer` (nullopt: cancelled). The save dialog shown last, nullptr when none was.
inline const harness::Shown* ExportThroughContextMenu(harness::Harness& h, ui::Dialog& window,
                                                      const std::optional<std::string>& answer) {
    h.User().AnswerSaveFile(answer);
    // The notice after a written file ends by itself.
    if (answer) h.User().LetModalEndByItself(3000);
    h.User().AnswerPopupMenu(histogram_ids::kCmdExportCsv);
    harness::ContextMenu(window, {50, 50});
    return h.Record().Last(harness::Shown::Kind::SaveFile);
}

inline std::string FileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Minimizing the main window hides the tool window on its next tick; restoring shows it.
inline void ExpectFollowsHideRequest(harness::Harness& h, ui::Dialog& window, int hideKind,
                                     std::int64_t tickMilliseconds) {
    Signals().hideRequests[hideKind] = 1;
    h.Clock().Advance(tickMilliseconds);
    EXPECT_FALSE(window.IsVisible());
    Signals().hideRequests[hideKind] = 0;
    h.Clock().Advance(tickMilliseconds);
    EXPECT_TRUE(window.IsVisible());
}

}  // namespace nivora::testing_support
