#pragma once
// A frame source driven by the test: frames are pushed as a camera's stream thread would
// push them, through the same newest-wins slot, and the state is set by hand. It also
// offers camera settings with fixed ranges, so the Camera window can be driven without one.

#include <memory>
#include <string>

#include "camera/camera_controls.h"
#include "camera/live_source.h"
#include "camera/newest_frame_slot.h"

namespace nivora::testing_support {

class ScriptedLiveSource : public LiveSource, public CameraControls {
  public:
    // What the test still sees once the viewer that owns the source has deleted it.
    struct Probe {
        int stops = 0;
        bool destroyed = false;
    };
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    ~ScriptedLiveSource() override { probe->destroyed = true; }

    std::string Name() const override { return "Scripted Camera (7)"; }
    std::optional<Frame> TakeNewest() override { return slot.Take(); }
    SourceStatus Status() const override {
        SourceStatus s;
        s.state = state;
        s.received = slot.Received();
        s.dropped = slot.Dropped();
        s.message = message;
        return s;
    }
    void Hold(bool held) override { slot.Hold(held); }
    void Stop() override {
        ++probe->stops;
        if (state != SourceState::Lost) state = SourceState::Stopped;
    }

    CameraSettings ReadSettings() override { return settings; }
    std::string Set(CameraSetting s, double value) override {
        SettingRange& r = settings.values[static_cast<int>(s)];
        std::string refused = CheckSetting(s, r, value);
        if (refused.empty()) r.value = value;
        return refused;
    }
    std::string SetAutoExposure(bool on) override {
        settings.autoExposure = on;
        return {};
    }
    std::string SetPixelFormat(const std::string& format) override {
        settings.pixelFormat = format;
        return {};
    }

    NewestFrameSlot slot;
    SourceState state = SourceState::Running;
    std::string message;
    CameraSettings settings;
};

// A mono frame whose sample at (x, y) is base + x + width * y (wrapped to the depth).
inline Frame RampFrame(std::uint64_t number, std::uint32_t width, std::uint32_t height,
                       std::uint32_t base, std::uint32_t depth = 16, std::uint32_t validBits = 16,
                       const char* format = "Mono16") {
    Frame f;
    f.width = width;
    f.height = height;
    f.channels = 1;
    f.depth = depth;
    f.validBits = validBits;
    f.lowBits = true;
    f.pixelFormat = format;
    f.number = number;
    f.samples.resize(std::size_t(width) * height);
    const std::uint32_t mask = (1u << validBits) - 1;
    for (std::size_t i = 0; i < f.samples.size(); ++i)
        f.samples[i] = static_cast<std::uint16_t>((base + i) & mask);
    return f;
}

}  // namespace nivora::testing_support
