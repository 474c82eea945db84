#pragma once
// A viewer on the offscreen platform: a colour BMP made by ImageMagick in a fresh work
// folder, a default settings file, the process signals reset, and the viewer opened the
// way the import opens it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app/temp_folder.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "settings/app_settings.h"
#include "slots/slot_signals.h"
#include "viewer/windows/display_window.h"

namespace nivora::viewer_test {

namespace fs = std::filesystem;

class ViewerTest : public ::testing::Test {
  protected:
    harness::Harness h;
    fs::path dir;
    std::string settingsPath;
    AppSettings settings;

    void SetUp() override {
        ResetSignals();
        dir = testing_support::TestNamedFolder("nivora_viewer_");
        fs::create_directories(dir);
        settingsPath = (dir / "Nivora.ini").string();
        ASSERT_TRUE(WriteDefaultSettings(settingsPath, {dir.string(), dir.string()}));
        ASSERT_EQ(LoadSettings(settingsPath, settings), LoadSettingsResult::kLoaded);
    }
    void TearDown() override { fs::remove_all(dir); }

    // width x height pixels, left half (r, g, b) = (32, 64, 128), right half white.
    std::string MakeBmp(const std::string& name, int width, int height) {
        const std::string path = (dir / name).string();
        const std::string cmd = "convert -size " + std::to_string(width / 2) + "x" +
                                std::to_string(height) + " xc:'#204080' -size " +
                                std::to_string(width - width / 2) + "x" + std::to_string(height) +
                                " xc:white +append -type TrueColor 'BMP3:" + path + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return path;
    }

    ImageRecord BmpRecord(int width, int height, const std::string& ratio = "0.5") {
        ImageRecord r;
        r.slot = 0;
        r.fileName = "sample.bmp";
        r.sourcePath = MakeBmp("sample.bmp", width, height);
        r.displayBitmapPath = (dir / "import_img_00.bmp").string();
        fs::copy_file(r.sourcePath, r.displayBitmapPath, fs::copy_options::overwrite_existing);
        r.displayRatio = ratio;
        r.fileKind = 1;
        r.dataKind = 0;
        r.width = static_cast<std::uint16_t>(width);
        r.height = static_cast<std::uint16_t>(height);
        r.isColour = 1;
        r.pixelFormat = "RGB8";
        r.bitsPerSample = 8;
        r.bmpBitCount = 24;
        r.validBits = 8;
        return r;
    }

    SlotSignals& Slot() { return SlotSignalsOf(0); }

    // Opened and laid out (two ticks: the first lays out, the second shows).
    CDisplay* Open(const ImageRecord& r) {
        CDisplay* v =
            CDisplay::Open(r, Slot(), Signals().relayoutRequest[0], settings, settingsPath);
        EXPECT_NE(v, nullptr);
        h.Clock().Advance(200);
        return v;
    }

    ui::Point ClientOrigin(const CDisplay& v) const { return v.ClientToScreen({0, 0}); }
};

}  // namespace nivora::viewer_test
