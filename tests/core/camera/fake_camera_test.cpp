// The camera module against Aravis's in-process fake camera: listing, the formats it makes,
// settings refused outside their range, and a stream that ends with its thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "camera/camera_list.h"
#include "camera/camera_source.h"

namespace nivora {
namespace {

// Linux keeps one entry per thread of the process in this folder. The calling thread is among
// them, so the tests compare two counts instead of expecting a fixed one.
int ThreadCount() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)e;
        ++n;
    }
    return n;
}

// Polls every 2 ms and gives up after 5 seconds with an empty result, so a silent stream fails the
// test instead of hanging it. Callers have to check the result before using it.
std::optional<Frame> NextFrame(LiveSource& source) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        if (std::optional<Frame> f = source.TakeNewest()) return f;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

class FakeCamera : public ::testing::Test {
  protected:
    // Runs before each test body, so the variable is set before the first listing or opening
    // there. The last argument replaces a value already present.
    void SetUp() override { ::setenv("NIVORA_FAKE_CAMERA", "1", 1); }
};

TEST_F(FakeCamera, IsListedWithItsMakerModelSerialAndInterface) {
    bool found = false;
    for (const CameraInfo& c : ListCameras()) {
        // Real cameras on the machine may be listed too, so other ids are skipped. Without the
        // found flag, a list lacking Fake_1 would pass with nothing checked.
        if (c.id != "Fake_1") continue;
        found = true;
        EXPECT_EQ(c.vendor, "Aravis");
        EXPECT_EQ(c.model, "Fake");
        EXPECT_EQ(c.serial, "1");
        EXPECT_EQ(c.interfaceName, "Fake");
        EXPECT_EQ(CameraTitle(c), "Aravis Fake (1)");
    }
    EXPECT_TRUE(found);
}

TEST_F(FakeCamera, SendsFramesOfEachFormatItMakesAtTheirDepth) {
    struct Case {
        const char* format;
        std::uint32_t channels, depth;
    } cases[] = {{"Mono8", 1, 8}, {"Mono16", 1, 16}, {"RGB8", 3, 8}, {"BayerRG8", 1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CameraOpenOptions options;
        options.pixelFormat = c.format;
        std::string error;
        // Owned by this pass of the loop, so the camera is closed before the next format opens the
        // same id.
        std::unique_ptr<CameraSource> camera = OpenCamera("Fake_1", options, error);
        ASSERT_TRUE(camera) << error;
        const std::optional<Frame> a = NextFrame(*camera);
        const std::optional<Frame> b = NextFrame(*camera);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->pixelFormat, c.format);
        EXPECT_EQ(a->channels, c.channels);
        EXPECT_EQ(a->depth, c.depth);
        EXPECT_EQ(a->width, 512u);
        EXPECT_EQ(a->height, 512u);
        EXPECT_TRUE(a->Complete());
        // Frames between the two takes may be missed, so the test asks for a higher number, not
        // the next one.
        EXPECT_LT(a->number, b->number);
        // The fake camera's pattern moves from frame to frame.
        EXPECT_NE(a->samples, b->samples);
        const CameraSettings now = camera->ReadSettings();
        EXPECT_EQ(now.pixelFormat, c.format);
    }
}

TEST_F(FakeCamera, ValuesOutsideTheCamerasRangeAreRefusedAndTheCameraKeepsItsValue) {
    std::string error;
    std::unique_ptr<CameraSource> camera = OpenCamera("Fake_1", {}, error);
    ASSERT_TRUE(camera) << error;
    // A snapshot: exposure below refers into it and keeps the old value and range after later Set
    // calls.
    const CameraSettings before = camera->ReadSettings();
    const SettingRange& exposure = before.Of(CameraSetting::Exposure);
    ASSERT_TRUE(exposure.available);
    // Twice the maximum is out of range. The refusal comes back as text, and an empty text means
    // the value was accepted.
    EXPECT_EQ(camera->Set(CameraSetting::Exposure, exposure.max * 2),
              OutOfRangeMessage(CameraSetting::Exposure, exposure));
    EXPECT_EQ(camera->ReadSettings().Of(CameraSetting::Exposure).value, exposure.value);
    EXPECT_EQ(camera->Set(CameraSetting::Exposure, 2000), "");
    EXPECT_EQ(camera->ReadSettings().Of(CameraSetting::Exposure).value, 2000);

    // A new region restarts the stream with buffers of the new size.
    EXPECT_EQ(camera->Set(CameraSetting::Width, 256), "");
    EXPECT_EQ(camera->Set(CameraSetting::OffsetX, 100), "");
    // Frames of the old width may still arrive after the change. The loop below skips them and
    // also ends when NextFrame times out, which the assertion after it catches.
    std::optional<Frame> f = NextFrame(*camera);
    ASSERT_TRUE(f);
    while (f && f->width != 256) f = NextFrame(*camera);  // frames already under way
    ASSERT_TRUE(f);
    EXPECT_EQ(f->height, 512u);
    EXPECT_EQ(camera->ReadSettings().Of(CameraSetting::OffsetX).value, 100);
    EXPECT_NE(camera->Set(CameraSetting::OffsetX, 1900), "");  // past the sensor's edge
    // The refused offset must leave the accepted 100 in place.
    EXPECT_EQ(camera->ReadSettings().Of(CameraSetting::OffsetX).value, 100);
    EXPECT_EQ(camera->SetPixelFormat("YUV422_8"), "The pixel format YUV422_8 is not supported.");
}

TEST_F(FakeCamera, UnsupportedFormatKeepsTheStreamClosedAndStoppingEndsTheStreamThreads) {
    std::string error;
    CameraOpenOptions options;
    options.pixelFormat = "YUV422_8";
    // A failed opening gives a null pointer and puts the reason in error.
    EXPECT_FALSE(OpenCamera("Fake_1", options, error));
    EXPECT_EQ(error, "The pixel format YUV422_8 is not supported.");
    EXPECT_FALSE(OpenCamera("No_such_camera", {}, error));
    EXPECT_NE(error.find("No_such_camera"), std::string::npos);
    // Neither failed attempt may leave a camera counted as open.
    EXPECT_EQ(OpenCameraCount(), 0);

    // A first camera starts what stays for the process (the worker pool, GLib's own threads).
    {
        // The inner scope closes this camera again, so the count taken next holds just the threads
        // that outlive a camera.
        std::unique_ptr<CameraSource> first = OpenCamera("Fake_1", {}, error);
        ASSERT_TRUE(first && NextFrame(*first)) << error;
    }
    const int threadsBefore = ThreadCount();
    std::unique_ptr<CameraSource> camera = OpenCamera("Fake_1", {}, error);
    ASSERT_TRUE(camera) << error;
    ASSERT_TRUE(NextFrame(*camera));
    EXPECT_GT(ThreadCount(), threadsBefore);
    // Stops the stream without going through the pointer held here. The object stays usable and
    // can still be asked for its state.
    StopAllCameras();
    EXPECT_EQ(camera->Status().state, SourceState::Stopped);
    // Takes out a frame that may have been waiting when the stream stopped. Otherwise the check
    // after the pause could mistake it for a new one.
    camera->TakeNewest();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(camera->TakeNewest());  // nothing is sent any more
    camera.reset();
    // Back to the earlier count: the camera's own threads must have ended by the time reset()
    // returns.
    EXPECT_EQ(ThreadCount(), threadsBefore);
    EXPECT_EQ(OpenCameraCount(), 0);
}

}  // namespace
}  // namespace nivora
