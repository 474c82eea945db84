// Live viewer timing on the real toolkit (offscreen unless QT_QPA_PLATFORM says otherwise):
//   live_view_timing camera SECONDS [RATE]
//                                     Aravis's fake camera at its full 2048 x 2048 sensor,
//                                     Mono16, at RATE frames a second asked (1000, the
//                                     default: as fast as it makes them): first a plain grab
//                                     loop (the camera's own rate), then a live viewer with
//                                     the statistics and histogram windows open
//   live_view_timing scripted SECONDS [TOOLS]
//                                     a scripted source of 5472 x 3648 (20 MP) Mono16 frames
//                                     (random and camera-like), the tool windows open when
//                                     TOOLS is 1
// Prints frames received and shown a second, drops (newest-wins and the transport's
// underruns), the window thread's longest stall (the gap between two 5 ms ticks of a window
// of its own, less 5 ms) and resident memory once a second.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>

#include "slots/slot_signals.h"
#include "camera/camera_source.h"
#include "camera/frame_decode.h"
#include "camera/newest_frame_slot.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "resources/display_ids.h"
#include "settings/app_settings.h"
#include "viewer/live_frame.h"
#include "viewer/windows/display_window.h"

namespace nivora {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Reads the second field of statm, the resident page count, and scales it by the page size: 25,600
// pages of 4,096 bytes give 100.0 MiB. If the file cannot be read, both counts stay 0 and so does
// the result.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A scripted camera: a thread of its own makes frames as fast as the slot takes them.
class ScriptedCamera : public LiveSource {
  public:
    // All variants are built here, before the thread exists, so building them costs start-up time
    // but does not count against the measured rates.
    ScriptedCamera(std::uint32_t width, std::uint32_t height) : width_(width), height_(height) {
        // Camera-like frames made ahead (a smooth scene that moves, with its shot noise
        // drawn anew), so the source hands them out at memory speed: one copy a frame.
        std::mt19937 random(7);
        std::normal_distribution<double> noise(0.0, 40.0);
        for (int k = 0; k < kVariants; ++k) {
            std::vector<std::uint16_t>& v = variants_[k];
            v.resize(std::size_t(width) * height);
            for (std::uint32_t y = 0; y < height; ++y)
                for (std::uint32_t x = 0; x < width; ++x) {
                    // The scene swings between 5,000 and 35,000, far from both ends against a
                    // noise sigma of 40. Each variant is the same pattern shifted by 40 columns,
                    // so the picture changes from one frame to the next.
                    const double scene =
                        20000 + 15000 * std::sin((x + 40 * k) * 0.004) * std::cos(y * 0.003);
                    // The clamp keeps the double within 16 bits, since converting an out-of-range
                    // value to an integer type is undefined.
                    v[std::size_t(y) * width + x] = static_cast<std::uint16_t>(
                        std::clamp(scene + noise(random), 0.0, 65535.0));
                }
        }
        // Started last: Run reads variants_ without a lock, which holds only because they are
        // complete by now and are not written again.
        thread_ = std::thread([this] { Run(); });
    }
    // Joins the thread before any member goes away, as Run uses the slot, the variants and the
    // stop flag until it returns.
    ~ScriptedCamera() override { Stop(); }
    std::string Name() const override { return "Scripted 20 MP"; }
    std::optional<Frame> TakeNewest() override { return slot_.Take(); }
    // The state follows the stop flag, so Stopped is reported from the moment a stop is asked for,
    // even while the thread is finishing its last frame. Fields not set here keep their
    // SourceStatus defaults.
    SourceStatus Status() const override {
        SourceStatus s;
        s.state = stop_ ? SourceState::Stopped : SourceState::Running;
        s.received = slot_.Received();
        s.dropped = slot_.Dropped();
        return s;
    }
    void Hold(bool held) override { slot_.Hold(held); }
    void Recycle(std::vector<std::uint16_t>&& samples) override { slot_.Recycle(std::move(samples)); }
    // May be called repeatedly, and is called again by the destructor: after the first join the
    // thread is no longer joinable. The flag has to be set before the join, or Run would not leave
    // its loop and the join would wait forever.
    void Stop() override {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

  private:
    void Run() {
        std::uint64_t n = 0;
        while (!stop_) {
            Frame f;
            DescribeFrame("Mono16", width_, height_, f);
            // Picked before n is incremented, so frame 1 shows variant 0, frame 4 variant 3, and
            // frame 5 variant 0 again.
            const std::vector<std::uint16_t>& v = variants_[n % kVariants];
            // Takes a buffer from the slot, where Recycle hands used ones back, so that a 20 MP
            // allocation need not be made for each frame. The assign then sets both size and
            // contents, whatever the buffer held.
            f.samples = slot_.Spare(v.size());
            f.samples.assign(v.begin(), v.end());
            f.number = ++n;
            slot_.Put(std::move(f));
        }
    }
    static constexpr int kVariants = 4;
    std::uint32_t width_, height_;
    std::vector<std::uint16_t> variants_[kVariants];
    NewestFrameSlot slot_;
    // Atomic because Stop sets it from another thread than the one looping in Run.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The probe: a window of its own whose 5 ms timer shows how long the window thread was away,
// run modally as the main loop for the measured time.
class Probe : public ui::Dialog {
  public:
    // Holds a reference to the caller's viewer pointer and a plain pointer to the source. It owns
    // neither, so both must outlive the modal run.
    Probe(CDisplay*& viewer, LiveSource* source, double seconds)
        : ui::Dialog(Template()), viewer_(viewer), source_(source), seconds_(seconds) {}
    double maxStallMs = 0;
    // One entry for each tick after the warm-up, in ms. An entry can be slightly negative when a
    // tick comes early; RunViewer sorts the list in place for its percentile.
    std::vector<double> stalls;
    // Counter readings at the first and last measured tick; their differences leave out what was
    // shown or received during the warm-up.
    std::uint64_t shownStart = 0, shownEnd = 0, receivedStart = 0, receivedEnd = 0;
    double measured = 0, rssMin = 1e9, rssMax = 0;

  protected:
    void OnInitDialog() override {
        start_ = last_ = Clock::now();
        SetTimer(1, 5);
    }
    void OnTimer(int) override {
        const auto now = Clock::now();
        // Ticks 25 ms apart give a gap of 20 ms.
        const double gap = Seconds(now - last_) * 1000.0 - 5.0;
        // Updated before the warm-up return, so the first recorded gap spans one tick and not the
        // whole warm-up.
        last_ = now;
        const double t = Seconds(now - start_);
        if (t < kWarmUp) return;
        // The first tick past the warm-up takes the baselines. Setting nextRss_ to t makes the
        // first memory reading fall on this same tick.
        if (!started_) {
            started_ = true;
            measureStart_ = now;
            shownStart = viewer_->FramesShown();
            receivedStart = source_->Status().received;
            nextRss_ = t;
        }
        stalls.push_back(gap);
        maxStallMs = std::max(maxStallMs, gap);
        if (t >= nextRss_) {
            const double rss = ResidentMiB();
            rssMin = std::min(rssMin, rss);
            rssMax = std::max(rssMax, rss);
            std::printf("  t=%5.1f s  rss %.1f MiB  shown %llu  received %llu\n", t, rss,
                        (unsigned long long)viewer_->FramesShown(),
                        (unsigned long long)source_->Status().received);
            // Moves the due time on by 10 s from the previous due time, not from now, so a late
            // tick does not shift later readings: from a first one at 3.0 s they fall due at 13.0,
            // 23.0 and so on.
            nextRss_ += 10;
        }
        // The warm-up comes on top of the asked time: 60 seconds asked means a run of about 63.
        // The rates divide by the time since measureStart_, not by the asked figure.
        if (t >= kWarmUp + seconds_) {
            shownEnd = viewer_->FramesShown();
            receivedEnd = source_->Status().received;
            measured = Seconds(now - measureStart_);
            EndDialog(0);
        }
    }

  private:
    static constexpr double kWarmUp = 3.0;
    static const ui::DialogTemplate& Template() {
        static const ui::DialogTemplate t{9999, "probe", 20, 20, {}, 0};
        return t;
    }
    CDisplay*& viewer_;
    LiveSource* source_;
    double seconds_;
    Clock::time_point start_, last_, measureStart_;
    bool started_ = false;
    double nextRss_ = 0;
};

// Opens a live viewer on the source, lets the probe run the event loop for the measured time, then
// prints the totals. The facts carry only the frame's description, used for the record and the
// blank first picture. Returns 1 if the viewer cannot be opened.
int RunViewer(std::unique_ptr<LiveSource> source, const Frame& facts, double seconds, bool tools,
              const char* label, const std::string& ratio) {
    // The process id keeps the folders of runs going on at the same time apart.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nivora-live-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string settingsPath = (dir / "Nivora.ini").string();
    AppSettings settings;
    // Defaults are written and then loaded from this folder, so the run does not depend on the
    // settings of whoever starts it.
    WriteDefaultSettings(settingsPath, {dir.string(), dir.string()});
    LoadSettings(settingsPath, settings);
    ImageRecord record;
    LiveRecordOf(facts, 0, source->Name(), ratio, record);
    // Kept because ownership moves into the LiveView below; the pointer is used only until the
    // viewer is closed.
    LiveSource* raw = source.get();
    CDisplay* viewer = CDisplay::OpenLive(record, SlotSignalsOf(0), Signals().relayoutRequest[0],
                                          settings, settingsPath,
                                          std::make_unique<LiveView>(std::move(source)),
                                          BlankFrame(facts));
    if (viewer == nullptr) return 1;
    if (tools) {
        viewer->RunCommand(display_ids::kCmdStatistics);
        viewer->RunCommand(display_ids::kCmdHistogram);
    }
    Probe probe(viewer, raw, seconds);
    probe.RunModal();
    const SourceStatus status = raw->Status();
    std::sort(probe.stalls.begin(), probe.stalls.end());
    // With 12,000 sorted gaps this is entry 11,880. The index stays below the size for any
    // non-empty list.
    const double p99 = probe.stalls.empty() ? 0 : probe.stalls[probe.stalls.size() * 99 / 100];
    // The two rates cover the measured span only, while dropped, failed and underruns are the
    // source's running totals, warm-up included.
    std::printf("%s: received %.1f/s  shown %.1f/s  dropped %llu (newest wins)  failed %llu  "
                "underruns %llu  stall max %.1f ms (p99 %.1f ms)  rss %.1f..%.1f MiB (%.1f MiB)\n",
                label, double(probe.receivedEnd - probe.receivedStart) / probe.measured,
                double(probe.shownEnd - probe.shownStart) / probe.measured,
                (unsigned long long)status.dropped, (unsigned long long)status.failed,
                (unsigned long long)status.underruns, probe.maxStallMs, p99, probe.rssMin,
                probe.rssMax, probe.rssMax - probe.rssMin);
    viewer->CloseViewer();
    std::filesystem::remove_all(dir);
    return 0;
}

// Measures the camera twice, first without a viewer and then with one, so that the first rate
// shows what the source alone can deliver. The inner block ends the first camera's life before the
// same device is opened again.
int Camera(double seconds, double rate) {
    ::setenv("NIVORA_FAKE_CAMERA", "1", 1);
    CameraOpenOptions options;
    options.pixelFormat = "Mono16";
    options.fullSensor = true;
    options.frameRate = rate;  // 1000: as fast as the fake camera makes frames
    std::string error;
    {
        std::unique_ptr<CameraSource> camera = OpenCamera("Fake_1", options, error);
        if (!camera) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const auto start = Clock::now();
        std::uint64_t taken = 0;
        // The plain loop is capped at 10 s: 60 seconds asked gives 10 here, 5 gives 5.
        while (Seconds(Clock::now() - start) < std::min(seconds, 10.0)) {
            if (std::optional<Frame> f = camera->TakeNewest()) {
                ++taken;
                camera->Recycle(std::move(f->samples));
            } else {
                // A short sleep when no new frame is there, so the loop does not take a core from
                // the camera's own work.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        // The time really elapsed, since the last pass can run past the limit.
        const double t = Seconds(Clock::now() - start);
        const SourceStatus s = camera->Status();
        std::printf("plain grab loop 2048x2048 Mono16 at %.0f fps asked: received %.1f/s  "
                    "taken %.1f/s  underruns %llu\n",
                    rate, double(s.received) / t, double(taken) / t,
                    (unsigned long long)s.underruns);
    }
    std::unique_ptr<CameraSource> camera = OpenCamera("Fake_1", options, error);
    if (!camera) return 1;
    // The size is read back from the camera, so the facts match the frames it will deliver and not
    // an assumed sensor size.
    const CameraSettings cs = camera->ReadSettings();
    Frame facts;
    DescribeFrame("Mono16", std::uint32_t(cs.Of(CameraSetting::Width).value),
                  std::uint32_t(cs.Of(CameraSetting::Height).value), facts);
    return RunViewer(std::move(camera), facts, seconds, true,
                     "live viewer 2048x2048 Mono16, statistics + histogram", "0.5");
}

int Scripted(double seconds, bool tools) {
    // Format and size must agree with what ScriptedCamera puts in its frames, as the viewer is
    // opened from these facts before a frame arrives.
    Frame facts;
    DescribeFrame("Mono16", 5472, 3648, facts);
    return RunViewer(std::make_unique<ScriptedCamera>(5472, 3648), facts, seconds, tools,
                     tools ? "live viewer 5472x3648 Mono16 scripted, statistics + histogram"
                           : "live viewer 5472x3648 Mono16 scripted",
                     "0.2");
}

}  // namespace
}  // namespace nivora

// Exits with 2 for missing arguments or an unknown mode, and with 1 when the camera or the viewer
// cannot be opened.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: live_view_timing camera|scripted SECONDS [TOOLS]\n");
        return 2;
    }
    // Has to come before the application is constructed, because Qt picks its platform plugin
    // then. A value already set by the user is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A count of 1 shows the toolkit only the program name, so it does not try to parse the mode
    // and the seconds.
    int toolkitArgc = 1;
    nivora::ui::Application application(toolkitArgc, argv);
    const double seconds = std::atof(argv[2]);
    const std::string what = argv[1];
    // The third argument depends on the mode: a frame rate here, but for scripted a switch that
    // only the exact text 1 turns on.
    if (what == "camera") return nivora::Camera(seconds, argc > 3 ? std::atof(argv[3]) : 1000);
    if (what == "scripted") return nivora::Scripted(seconds, argc > 3 && std::string(argv[3]) == "1");
    return 2;
}
