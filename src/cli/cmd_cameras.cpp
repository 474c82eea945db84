// cameras [--json]: the cameras Aravis finds. grab [--camera ID] [--frames N]
// [--pixel-format F] [--exposure US] OUT: N frames at their native depth as TIFF files.
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "camera/camera_list.h"
#include "camera/camera_source.h"
#include "cli/cli_args.h"
#include "cli/cli_commands.h"
#include "cli/cli_json.h"
#include "cli/frame_file_names.h"
#include "imagefile/image_save.h"
#include "imagefile/text_helpers.h"

namespace nivora::cli {
namespace {

// A camera that sends nothing for this long is given up.
constexpr auto kGrabTimeout = std::chrono::seconds(5);

// False covers both a frame too large for the header and a failed write; the caller prints the
// same line for both.
bool WriteFrame(const Frame& frame, const std::string& path) {
    // The header has 16-bit sizes, and the casts below would wrap: a width of 65536 would become
    // 0.
    if (frame.width > 0xFFFF || frame.height > 0xFFFF) return false;
    SaveImageHeader header;
    header.width = static_cast<std::uint16_t>(frame.width);
    header.height = static_cast<std::uint16_t>(frame.height);
    header.isColour = frame.channels == 3 ? 1 : 0;
    // Low-bit formats keep their samples as received in 16-bit words: nothing is scaled.
    header.bitsPerSample = frame.depth;
    return WriteTiff(path, frame.samples, header, frame.depth);
}

// Accepts digits only, without sign or spaces, and refuses zero. On false, value may already have
// been changed.
bool ParseCount(const std::string& text, unsigned& value) {
    // Nine digits reach at most 999999999, which fits a 32-bit unsigned, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        // "12" gives 1 after the first digit, then 1 * 10 + 2 = 12.
        value = value * 10 + unsigned(c - '0');
    }
    return value > 0;
}

bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // An empty text needs its own test: strtod leaves end at the terminating zero there, which
    // would pass as a complete number.
    return !text.empty() && end && *end == '\0';
}

}  // namespace

// The text form has the five fields in the order of the JSON keys, separated by tabs. Finding no
// camera prints nothing and still counts as done.
int RunCameras(const Args& given) {
    static constexpr OptionSpec kKnown[] = {kJsonOption};
    Args options, operands;
    if (!SplitOptions(given, kKnown, options, operands) || !operands.empty()) return UsageError();
    const bool json = TakeFlag(options, "--json");
    for (const CameraInfo& c : ListCameras()) {
        if (json) {
            std::printf("%s\n", JsonObject()
                                    .Text("id", c.id)
                                    .Text("vendor", c.vendor)
                                    .Text("model", c.model)
                                    .Text("serial", c.serial)
                                    .Text("interface", c.interfaceName)
                                    .Close()
                                    .c_str());
        } else {
            std::printf("%s\t%s\t%s\t%s\t%s\n", c.id.c_str(), c.vendor.c_str(), c.model.c_str(),
                        c.serial.c_str(), c.interfaceName.c_str());
        }
    }
    return kExitOk;
}

// The whole command line, the pattern of OUT included, is checked before a camera is opened, so
// wrong usage is reported without touching the hardware. The frames are then polled for and
// written one at a time; those already written stay when a later one fails.
int RunGrab(const Args& given) {
    static constexpr OptionSpec kKnown[] = {
        {"--camera", true}, {"--frames", true}, {"--pixel-format", true}, {"--exposure", true}};
    Args named, args;
    if (!SplitOptions(given, kKnown, named, args) || args.size() != 1) return UsageError();
    std::optional<std::string> id, framesText, format, exposureText;
    TakeValue(named, "--camera", id);
    TakeValue(named, "--frames", framesText);
    TakeValue(named, "--pixel-format", format);
    TakeValue(named, "--exposure", exposureText);
    unsigned frames = 1;
    if (framesText && !ParseCount(*framesText, frames)) return UsageError();
    CameraOpenOptions options;
    if (format) options.pixelFormat = *format;
    if (exposureText) {
        double us = 0;
        if (!ParseNumber(*exposureText, us)) return UsageError();
        options.exposure = us;
    }
    const std::optional<FrameNamePattern> pattern = ParseFrameNamePattern(args[0]);
    if (!pattern) {
        // fprintf halves each doubled percent sign, so the user sees %d, %03d and %%.
        std::fprintf(stderr, "nivora-cli: OUT may hold one counter (%%d, %%03d) and %%%% only\n");
        return kExitUsage;
    }
    // Without a counter the frames would all go to the same name, each replacing the one before.
    if (frames > 1 && !pattern->counter) {
        std::fprintf(stderr, "nivora-cli: more than one frame needs a counter in OUT (%%03d)\n");
        return kExitUsage;
    }

    std::string error;
    std::unique_ptr<CameraSource> camera = OpenCamera(id.value_or(""), options, error);
    if (!camera) {
        std::fprintf(stderr, "nivora-cli: %s\n", error.c_str());
        return kExitRefused;
    }
    using Clock = std::chrono::steady_clock;
    // Started after the camera is open, so the time spent opening does not count towards the wait
    // for the first frame.
    auto last = Clock::now();
    // written advances only after a file is complete, so waiting rounds do not use up a number.
    for (unsigned written = 0; written < frames;) {
        std::optional<Frame> frame = camera->TakeNewest();
        if (!frame) {
            const SourceStatus status = camera->Status();
            // The state is looked at only when no frame is waiting, so a frame still to be had
            // from a lost camera is written first.
            if (status.state == SourceState::Lost || Clock::now() - last > kGrabTimeout) {
                std::fprintf(stderr, "nivora-cli: %s\n",
                             status.state == SourceState::Lost ? status.message.c_str()
                                                               : "no frame came from the camera");
                return kExitRefused;
            }
            // A short pause keeps the polling from occupying a core.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // Each frame received restarts the five seconds; the limit is on the gap between frames,
        // not on the whole grab.
        last = Clock::now();
        // The first frame passes index 0.
        const std::string path = FrameFileName(*pattern, written);
        if (!WriteFrame(*frame, path)) {
            std::fprintf(stderr, "nivora-cli: cannot write %s\n", path.c_str());
            return kExitRefused;
        }
        // Gives the sample buffer back to the camera. This has to follow WriteFrame, which reads
        // the samples; they must not be used after the move.
        camera->Recycle(std::move(frame->samples));
        ++written;
    }
    camera->Stop();
    return kExitOk;
}

}  // namespace nivora::cli
