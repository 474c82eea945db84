// The Aravis side of a camera: opening, the stream thread, feature access. The stream thread
// is ours: it pops Aravis's buffers with a timeout, so that it notices a camera that stopped
// sending and ends promptly when asked, and it hands each complete buffer on at once.

#include <arv.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <pthread.h>
#include <set>
#include <thread>

#include "camera/camera_list.h"
#include "camera/camera_source.h"
#include "camera/frame_decode.h"
#include "camera/newest_frame_slot.h"

namespace nivora {
namespace {

// Buffers in circulation between Aravis and the stream thread; each one popped has to be pushed
// back.
constexpr int kStreamBuffers = 4;
// In microseconds, so 0.1 s: about the longest an idle stream thread takes to notice stop_.
constexpr guint64 kPopTimeoutUs = 100000;

// Turns an error into text and frees it. The pointer is null afterwards, as GLib needs before the
// same variable is passed to another call.
std::string Take(GError*& error) {
    std::string text = error && error->message ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

class AravisCamera;

// Guards the set of open cameras. It is not recursive, and StopAllCameras holds it while calling
// Stop, so neither Stop nor the stream thread may take it.
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}
// Holds plain pointers and owns nothing: each camera adds itself when built and takes itself out
// when destroyed.
std::set<AravisCamera*>& Registry() {
    static std::set<AravisCamera*> r;
    return r;
}

// One open camera. Callers' threads use the controls and Status, while the stream thread fills
// slot_. Start and Stop can alternate on the same object, which is how a change of region or
// format is made.
class AravisCamera final : public CameraSource {
  public:
    // Takes over the caller's reference to the ArvCamera; the destructor gives it back.
    AravisCamera(ArvCamera* camera, std::string name) : camera_(camera), name_(std::move(name)) {
        std::lock_guard lock(RegistryMutex());
        Registry().insert(this);
    }
    ~AravisCamera() override {
        // First, because the stream thread uses the members and a std::thread destroyed while
        // joinable ends the program.
        Stop();
        {
            std::lock_guard lock(RegistryMutex());
            Registry().erase(this);
        }
        // The handler carries a plain pointer to this object, so it has to go before the object
        // does. The device belongs to camera_, hence also before the unref.
        if (lostHandler_ != 0) g_signal_handler_disconnect(arv_camera_get_device(camera_), lostHandler_);
        g_object_unref(camera_);
    }

    std::string Name() const override { return name_; }
    std::optional<Frame> TakeNewest() override { return slot_.Take(); }
    void Hold(bool held) override { slot_.Hold(held); }
    void Recycle(FrameSamples&& samples) override { slot_.Recycle(std::move(samples)); }

    // The counters are atomic or kept by the slot and are read without stateMutex_; only state and
    // message are sure to belong together.
    SourceStatus Status() const override {
        SourceStatus s;
        s.received = slot_.Received();
        s.dropped = slot_.Dropped();
        s.failed = failed_.load();
        s.underruns = underruns_.load();
        std::lock_guard lock(stateMutex_);
        s.state = state_;
        s.message = message_;
        return s;
    }

    // Reads the format and payload, opens the stream, queues the buffers, starts acquisition and
    // last starts the thread. On failure it fills error and leaves stream_ null, so a later Stop
    // does nothing.
    bool Start(std::string& error) {
        GError* e = nullptr;
        format_ = Text(arv_camera_get_pixel_format_as_string(camera_, &e));
        if (e) {
            error = Take(e);
            return false;
        }
        if (!IsSupportedPixelFormat(format_)) {
            error = UnsupportedFormatMessage(format_);
            return false;
        }
        // Asked after the format is known and on every start, since a new region or format changes
        // the bytes a buffer must hold.
        const guint payload = arv_camera_get_payload(camera_, &e);
        if (e) {
            error = Take(e);
            return false;
        }
        stream_ = arv_camera_create_stream(camera_, nullptr, nullptr, &e);
        if (!stream_) {
            error = e ? Take(e) : "The camera's stream could not be opened.";
            return false;
        }
        // Queued before acquisition starts, so that the first images find somewhere to go.
        for (int i = 0; i < kStreamBuffers; ++i)
            arv_stream_push_buffer(stream_, arv_buffer_new(payload, nullptr));
        // A refusal here is ignored; only a failure to start acquisition counts.
        arv_camera_set_acquisition_mode(camera_, ARV_ACQUISITION_MODE_CONTINUOUS, nullptr);
        arv_camera_start_acquisition(camera_, &e);
        if (e) {
            error = Take(e);
            CloseStream();
            return false;
        }
        {
            // Running is set before the thread exists, because the thread turns only Running into
            // Silent.
            std::lock_guard lock(stateMutex_);
            state_ = SourceState::Running;
            message_.clear();
        }
        // A previous Stop left this true; a new thread would end at once if it were not reset
        // first.
        stop_ = false;
        thread_ = std::thread([this] { StreamLoop(); });
        return true;
    }

    void Stop() override {
        // A null stream_ means not running, so a second Stop, such as the destructor's after
        // StopAllCameras, does nothing.
        if (!stream_) return;
        stop_ = true;
        // Joined before the stream is closed, because the thread pops from stream_ without a lock.
        // A thread that ended by itself on a lost camera is still joinable and is collected here.
        if (thread_.joinable()) thread_.join();
        arv_camera_stop_acquisition(camera_, nullptr);
        CloseStream();
        std::lock_guard lock(stateMutex_);
        // Lost outlives the stop, so that Status goes on telling why the images ended.
        if (state_ != SourceState::Lost) state_ = SourceState::Stopped;
    }

    void WatchControlLost() {
        lostHandler_ = g_signal_connect(arv_camera_get_device(camera_), "control-lost",
                                        G_CALLBACK(&AravisCamera::OnControlLost), this);
    }

    // ---- controls ----------------------------------------------------------------------
    CameraSettings ReadSettings() override {
        // Keeps the reading from falling into the middle of a restart, when the stream is closed
        // and the region may be changing.
        std::lock_guard lock(controlMutex_);
        CameraSettings c;
        GError* e = nullptr;
        // Reads one floating-point setting. A setting the camera lacks, or whose value or bounds
        // can't be read, ends up unavailable; the error is cleared so that the next setting starts
        // afresh.
        auto floatRange = [&](CameraSetting s, auto available, auto get, auto bounds) {
            SettingRange& r = c.values[static_cast<int>(s)];
            r.available = available(camera_, &e);
            g_clear_error(&e);
            if (!r.available) return;
            r.value = get(camera_, &e);
            bounds(camera_, &r.min, &r.max, &e);
            if (e) r.available = false;
            g_clear_error(&e);
        };
        floatRange(CameraSetting::Exposure, arv_camera_is_exposure_time_available,
                   arv_camera_get_exposure_time, arv_camera_get_exposure_time_bounds);
        floatRange(CameraSetting::Gain, arv_camera_is_gain_available, arv_camera_get_gain,
                   arv_camera_get_gain_bounds);
        floatRange(CameraSetting::FrameRate, arv_camera_is_frame_rate_available,
                   arv_camera_get_frame_rate, arv_camera_get_frame_rate_bounds);
        gint x = 0, y = 0, w = 0, h = 0;
        arv_camera_get_region(camera_, &x, &y, &w, &h, &e);
        // One read serves all four region settings: if it fails, intRange leaves each of them as
        // it was made.
        const bool region = e == nullptr;
        g_clear_error(&e);
        auto intRange = [&](CameraSetting s, gint value, auto bounds) {
            SettingRange& r = c.values[static_cast<int>(s)];
            if (!region) return;
            gint lo = 0, hi = 0;
            bounds(camera_, &lo, &hi, &e);
            // Available only if the bounds could be read; the value itself comes from the region
            // read above.
            r.available = e == nullptr;
            g_clear_error(&e);
            r.value = value;
            r.min = lo;
            r.max = hi;
        };
        intRange(CameraSetting::Width, w, arv_camera_get_width_bounds);
        intRange(CameraSetting::Height, h, arv_camera_get_height_bounds);
        intRange(CameraSetting::OffsetX, x, arv_camera_get_x_offset_bounds);
        intRange(CameraSetting::OffsetY, y, arv_camera_get_y_offset_bounds);
        c.autoExposureAvailable = arv_camera_is_exposure_auto_available(camera_, &e);
        g_clear_error(&e);
        // Anything but off counts as on, so a single automatic adjustment does too.
        if (c.autoExposureAvailable)
            c.autoExposure = arv_camera_get_exposure_time_auto(camera_, nullptr) != ARV_AUTO_OFF;
        c.pixelFormat = Text(arv_camera_get_pixel_format_as_string(camera_, &e));
        g_clear_error(&e);
        guint n = 0;
        const char** formats = arv_camera_dup_available_pixel_formats_as_strings(camera_, &n, &e);
        g_clear_error(&e);
        // Offers only the formats the decoder supports, so a camera format missing from the list
        // may still exist on the camera.
        for (guint i = 0; formats && i < n; ++i)
            if (formats[i] && IsSupportedPixelFormat(formats[i])) c.pixelFormats.push_back(formats[i]);
        // Frees the array alone; the strings in it are not ours. A null array from a failed call
        // is fine for g_free.
        g_free(formats);
        return c;
    }

    std::string Set(CameraSetting s, double value) override {
        // Must come before the lock below: ReadSettings takes controlMutex_ itself, and the mutex
        // is not recursive.
        const CameraSettings now = ReadSettings();
        // The value is checked against ranges read just now, since the limits of one setting can
        // move with another. An empty string means accepted, here and in the other setters.
        const std::string refused = CheckSetting(s, now.Of(s), value);
        if (!refused.empty()) return refused;
        std::lock_guard lock(controlMutex_);
        GError* e = nullptr;
        switch (s) {
            case CameraSetting::Exposure: arv_camera_set_exposure_time(camera_, value, &e); break;
            case CameraSetting::Gain: arv_camera_set_gain(camera_, value, &e); break;
            case CameraSetting::FrameRate: arv_camera_set_frame_rate(camera_, value, &e); break;
            // Width, height and the offsets are whole numbers; the cast drops the fraction, so
            // 639.9 becomes 639. These may restart the stream, the three above don't.
            default: return SetRegionPart(s, static_cast<gint>(value));
        }
        return e ? Take(e) : std::string();
    }

    // Returns an empty string on success. Running images are not interrupted, as no buffer changes
    // size.
    std::string SetAutoExposure(bool on) override {
        std::lock_guard lock(controlMutex_);
        GError* e = nullptr;
        if (!arv_camera_is_exposure_auto_available(camera_, &e)) {
            g_clear_error(&e);
            return "The camera has no automatic exposure.";
        }
        arv_camera_set_exposure_time_auto(camera_, on ? ARV_AUTO_CONTINUOUS : ARV_AUTO_OFF, &e);
        return e ? Take(e) : std::string();
    }

    std::string SetPixelFormat(const std::string& format) override {
        // Checked before anything is stopped, so an unsupported name leaves the running stream
        // alone.
        if (!IsSupportedPixelFormat(format)) return UnsupportedFormatMessage(format);
        // Held through the whole restart, so that no other control call meets a half-changed
        // camera.
        std::lock_guard lock(controlMutex_);
        return Restarted([&](GError** e) {
            arv_camera_set_pixel_format_from_string(camera_, format.c_str(), e);
        });
    }

  private:
    static std::string Text(const char* s) { return s ? s : ""; }

    // Only marks the state. The stream thread sees Lost at its next empty pop and ends; the stream
    // itself stays open until Stop. The mutex is needed because that thread and Status use the
    // same fields.
    static void OnControlLost(ArvDevice*, gpointer self) {
        auto* camera = static_cast<AravisCamera*>(self);
        std::lock_guard lock(camera->stateMutex_);
        camera->state_ = SourceState::Lost;
        camera->message_ = "The camera was lost.";
    }

    // The region (and the pixel format) sizes the stream's buffers: the stream is stopped,
    // the feature set, and the stream opened again with buffers of the new payload. On a
    // refusal the old value is put back.
    template <class Change>
    std::string Restarted(Change change) {
        // A camera that is not streaming only has the feature set and is not started by it.
        const bool running = stream_ != nullptr;
        if (running) Stop();
        GError* e = nullptr;
        change(&e);
        std::string refused = e ? Take(e) : std::string();
        if (running) {
            std::string error;
            // The stream is started again even after a refusal. If both fail, the refusal is
            // reported, being what the caller asked about.
            if (!Start(error)) return refused.empty() ? error : refused;
        }
        return refused;
    }

    // Called with controlMutex_ held. Sets one feature by name, so the other three parts of the
    // region are not written.
    std::string SetRegionPart(CameraSetting s, gint value) {
        gint x = 0, y = 0, w = 0, h = 0;
        arv_camera_get_region(camera_, &x, &y, &w, &h, nullptr);
        const char* feature = s == CameraSetting::Width    ? "Width"
                              : s == CameraSetting::Height ? "Height"
                              : s == CameraSetting::OffsetX ? "OffsetX"
                                                            : "OffsetY";
        // With a largest width of 2048, a smallest offset of 0 and a width of 1024, an offset of
        // 1024 gives 2048 and passes, while 1025 is refused. This comes before Restarted, so a
        // refusal costs no images.
        if (s == CameraSetting::OffsetX && value + w > MaxOf("Width") + OffsetMin("OffsetX"))
            return "Offset X and the width together must stay inside the sensor.";
        if (s == CameraSetting::OffsetY && value + h > MaxOf("Height") + OffsetMin("OffsetY"))
            return "Offset Y and the height together must stay inside the sensor.";
        return Restarted([&](GError** e) {
            arv_camera_set_integer(camera_, feature, value, e);
        });
    }

    // Upper bound of an integer feature. The error is dropped, as the answer serves only the check
    // in SetRegionPart.
    gint64 MaxOf(const char* feature) {
        gint64 lo = 0, hi = 0;
        GError* e = nullptr;
        arv_camera_get_integer_bounds(camera_, feature, &lo, &hi, &e);
        g_clear_error(&e);
        return hi;
    }
    gint64 OffsetMin(const char* feature) {
        gint64 lo = 0, hi = 0;
        GError* e = nullptr;
        arv_camera_get_integer_bounds(camera_, feature, &lo, &hi, &e);
        g_clear_error(&e);
        return lo;
    }

    // Call it only when the stream thread is joined or was never started. Setting null marks the
    // camera as not running for Stop and Restarted.
    void CloseStream() {
        if (stream_) {
            // Unreferencing the stream ends Aravis's own stream thread and frees its buffers.
            g_object_unref(stream_);
            stream_ = nullptr;
        }
    }

    // Runs until stop_ is set or the camera is lost. A pop that times out is the moment to judge
    // silence; a popped buffer is delivered or counted as failed, then given back.
    void StreamLoop() {
        // Named, so that a look at the process's threads tells whether a stream still runs.
        pthread_setname_np(pthread_self(), "camera-stream");
        using Clock = std::chrono::steady_clock;
        // Counts from the start of the thread, so a camera that never sends anything also becomes
        // Silent.
        Clock::time_point last = Clock::now();
        while (!stop_) {
            ArvBuffer* buffer = arv_stream_timeout_pop_buffer(stream_, kPopTimeoutUs);
            if (buffer == nullptr) {
                const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(
                    Clock::now() - last);
                std::lock_guard lock(stateMutex_);
                // No buffer is held at this point, so leaving the loop loses none.
                if (state_ == SourceState::Lost) break;
                if (state_ == SourceState::Running && quiet.count() > kSilentMilliseconds)
                    state_ = SourceState::Silent;
                continue;
            }
            if (arv_buffer_get_status(buffer) == ARV_BUFFER_STATUS_SUCCESS) {
                Deliver(buffer);
                // Renewed by any complete buffer, even one that Deliver can't decode; an
                // incomplete one does not count as a sign of life.
                last = Clock::now();
            } else {
                ++failed_;
            }
            // Given back only after Deliver has finished with the data, since Aravis may write
            // into it again at once. A buffer kept back would be missing for good, and with none
            // left no image could arrive.
            arv_stream_push_buffer(stream_, buffer);
            guint64 completed = 0, failures = 0, underruns = 0;
            arv_stream_get_statistics(stream_, &completed, &failures, &underruns);
            // The statistics are totals for this stream, so they replace the old value and are not
            // added to it.
            underruns_ = underruns;
        }
    }

    // Runs on the stream thread and decodes the buffer into a frame of its own. A buffer that
    // can't be described or decoded only raises failed_ and leaves the newest frame in place.
    void Deliver(ArvBuffer* buffer) {
        size_t size = 0;
        const void* data = arv_buffer_get_data(buffer, &size);
        const gint width = arv_buffer_get_image_width(buffer);
        const gint height = arv_buffer_get_image_height(buffer);
        Frame frame;
        // The stream is restarted whenever the format changes, so every buffer is in the
        // format read at the start.
        const std::string& name = format_;
        // A negative size becomes 0; cast directly, -1 would turn into 4294967295.
        const auto w = static_cast<std::uint32_t>(std::max(width, 0));
        const auto h = static_cast<std::uint32_t>(std::max(height, 0));
        if (!DescribeFrame(name, w, h, frame)) {
            ++failed_;
            return;
        }
        // Has to follow DescribeFrame, which fills in the facts that SampleCount works from.
        frame.samples = slot_.Spare(frame.SampleCount());
        if (DecodeFrame(name, static_cast<const std::uint8_t*>(data), size, w, h, frame) !=
            DecodeResult::Ok) {
            ++failed_;
            return;
        }
        // Counted only after a successful decode, so a failure leaves no gap: two good buffers, a
        // bad one and a good one give 1, 2, 3.
        frame.number = ++number_;
        {
            std::lock_guard lock(stateMutex_);
            // Only Silent goes back to Running. Lost must stay, even if a buffer popped earlier is
            // still being decoded.
            if (state_ == SourceState::Silent) state_ = SourceState::Running;
        }
        slot_.Put(std::move(frame));
    }

    ArvCamera* camera_;
    ArvStream* stream_ = nullptr;
    std::string name_;
    // Written by Start before the thread begins and read by the thread. It needs no lock, because
    // Stop joins the thread before another Start.
    std::string format_;
    NewestFrameSlot slot_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> failed_{0};
    std::atomic<std::uint64_t> underruns_{0};
    // Used by the stream thread alone. A restart does not reset it, so frame numbers keep rising
    // across a change of format or region.
    std::uint64_t number_ = 0;
    // Guards state_ and message_; mutable because Status is const.
    mutable std::mutex stateMutex_;
    SourceState state_ = SourceState::Stopped;
    std::string message_;
    // Serialises the control calls. Where both locks are needed this one is taken first, as a
    // restart under it calls Stop and Start, which take stateMutex_; the reverse order could
    // deadlock.
    std::mutex controlMutex_;
    // 0 means not connected; GLib gives no handler that number.
    gulong lostHandler_ = 0;
};

}  // namespace

// Opens the camera, applies the options and starts the stream. An empty id takes the first of the
// list. Null comes back with error filled; the options are set before Start, which sizes the
// buffers by them.
std::unique_ptr<CameraSource> OpenCamera(const std::string& id, const CameraOpenOptions& options,
                                         std::string& error) {
    EnableFakeCameraIfAsked();
    std::string chosen = id;
    if (chosen.empty()) {
        // Aravis's own "first camera" leaves out the fake one: the list decides.
        const std::vector<CameraInfo> cameras = ListCameras();
        if (cameras.empty()) {
            error = "No camera was found.";
            return nullptr;
        }
        chosen = cameras.front().id;
    }
    GError* e = nullptr;
    ArvCamera* camera = arv_camera_new(chosen.c_str(), &e);
    if (camera == nullptr) {
        error = "The camera " + chosen + " could not be opened: " +
                (e ? Take(e) : std::string("not found"));
        return nullptr;
    }
    std::string name = std::string(arv_camera_get_vendor_name(camera, nullptr) ?: "") + " " +
                       (arv_camera_get_model_name(camera, nullptr) ?: "");
    // The serial number tells two cameras of one model apart: "Maker Model (123)". Without one the
    // brackets are left out.
    const char* serial = arv_camera_get_device_serial_number(camera, nullptr);
    if (serial && *serial) name += std::string(" (") + serial + ")";
    // From here on source owns the camera, so the returns below close it without an unref of their
    // own.
    auto source = std::make_unique<AravisCamera>(camera, name);
    if (!options.pixelFormat.empty()) {
        if (!IsSupportedPixelFormat(options.pixelFormat)) {
            error = UnsupportedFormatMessage(options.pixelFormat);
            return nullptr;
        }
        arv_camera_set_pixel_format_from_string(camera, options.pixelFormat.c_str(), &e);
        if (e) {
            error = "Pixel format " + options.pixelFormat + ": " + Take(e);
            return nullptr;
        }
    }
    if (options.fullSensor) {
        gint lo = 0, maxW = 0, maxH = 0;
        arv_camera_get_width_bounds(camera, &lo, &maxW, nullptr);
        arv_camera_get_height_bounds(camera, &lo, &maxH, nullptr);
        arv_camera_set_region(camera, 0, 0, maxW, maxH, &e);
        // A refused region is no reason to fail: the camera opens with the region it has.
        g_clear_error(&e);
    }
    if (options.exposure) {
        // Goes through Set, so the value is held against the camera's own range and a refusal ends
        // the opening.
        const std::string refused = source->Set(CameraSetting::Exposure, *options.exposure);
        if (!refused.empty()) {
            error = refused;
            return nullptr;
        }
    }
    if (options.frameRate) {
        const std::string refused = source->Set(CameraSetting::FrameRate, *options.frameRate);
        if (!refused.empty()) {
            error = refused;
            return nullptr;
        }
    }
    // The handler keeps the object's address, which stays the same when the unique_ptr is handed
    // to the caller.
    source->WatchControlLost();
    if (!source->Start(error)) return nullptr;
    return source;
}

// Stops the streams but leaves the objects with their owners and in the registry. The cameras are
// stopped in turn, so the waits for their threads add up.
void StopAllCameras() {
    std::lock_guard lock(RegistryMutex());
    for (AravisCamera* camera : Registry()) camera->Stop();
}

// Counts objects, not running streams: a stopped camera is included until it is destroyed, and one
// still being opened is included already.
int OpenCameraCount() {
    std::lock_guard lock(RegistryMutex());
    return static_cast<int>(Registry().size());
}

}  // namespace nivora
