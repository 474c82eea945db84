/*
 * Turns the text form of a raw frame layout into a spec and back, checks a file's size against
 * that spec, and unpacks one chosen frame into 16-bit words. The size check needs only the byte
 * count, and the decoder runs it again before it reads anything. Decoding then reads the whole
 * packed frame into memory, unpacks blocks of rows on several lanes, and joins the bits seen by
 * each lane to judge whether the data fits the format. Failures come back as a status, and the
 * caller's facts are filled in only on success.
 */
#include "imagefile/raw_reader.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <initializer_list>

#include "imagefile/checked_alloc.h"
#include "imagefile/pixel_plan.h"
#include "imagefile/text_helpers.h"
#include "pixelformat/pixel_unpack.h"
#include "platform/system/parallel_work.h"

namespace nivora {
namespace {

namespace pf = pixelformat;

// The whole text must be digits: from_chars accepts no leading space or sign here, a number too
// large for 64 bits sets ec, and "12a" fails because parsing ends before the text does.
bool Decimal(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Texts built by appending: GCC 12 at -O3 warns falsely on "literal" + std::string.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

}  // namespace

std::optional<RawFrameSpec> ParseRawSpec(std::string_view text) {
    const std::size_t x = text.find('x');
    const std::size_t colon = text.find(':');
    // The first x must come before the first colon, so an x inside a format name cannot pass for
    // the one between the sides.
    if (x == std::string_view::npos || colon == std::string_view::npos || x > colon)
        return std::nullopt;
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    if (!Decimal(text.substr(0, x), w) || !Decimal(text.substr(x + 1, colon - x - 1), h))
        return std::nullopt;
    std::string_view rest = text.substr(colon + 1);
    std::uint64_t offset = 0;
    const std::size_t second = rest.find(':');
    if (second != std::string_view::npos) {
        if (!Decimal(rest.substr(second + 1), offset)) return std::nullopt;
        rest = rest.substr(0, second);
    }
    const auto format = pf::FormatByName(rest);
    // The sides are checked as parsed, before the casts below narrow them to 32 bits.
    if (!format || CheckImageSides(w, h) != ReadStatus::Ok) return std::nullopt;
    RawFrameSpec spec;
    spec.width = static_cast<std::uint32_t>(w);
    spec.height = static_cast<std::uint32_t>(h);
    spec.offset = offset;
    spec.format = *format;
    return spec;
}

std::string RawSpecText(const RawFrameSpec& spec) {
    std::string text = Joined({std::to_string(spec.width), "x", std::to_string(spec.height), ":",
                               pf::Info(spec.format).name});
    // A zero offset is left out, and ParseRawSpec reads a missing one as 0, so the text still
    // gives back the same spec.
    if (spec.offset != 0) text.append(":").append(std::to_string(spec.offset));
    return text;
}

FrameStatus ReadRawFacts(std::uint64_t fileSize, const RawFrameSpec& spec, FrameFacts& facts) {
    const ReadStatus sides = CheckImageSides(spec.width, spec.height);
    if (sides != ReadStatus::Ok) return FrameFailed(ConvertResultOf(sides));
    const pf::FormatInfo& info = pf::Info(spec.format);
    const std::uint64_t frame = *pf::FrameBytes(spec.format, spec.width, spec.height);
    // A header as long as the file or longer counts as no data; a plain subtraction would wrap
    // round to a huge size.
    const std::uint64_t held = fileSize > spec.offset ? fileSize - spec.offset : 0;
    if (held < frame) {
        return FrameRefused(
            Joined({"Shorter than one frame (", GroupedThousands(frame), " bytes)."}));
    }
    // For 640x480 Mono8 a frame is 307,200 bytes: after a 128-byte header, a file of 614,528 bytes
    // holds exactly two, and one more byte is refused.
    if (held % frame != 0) {
        return FrameRefused(
            Joined({"Not a whole number of frames of ", GroupedThousands(frame), " bytes."}));
    }
    FrameFacts f;
    f.width = spec.width;
    f.height = spec.height;
    f.channels = info.channels;
    f.bits = info.validBits > 8 ? 16 : 8;
    f.lowBits = f.bits == 16;
    f.statedValidBits = f.bits == 16 ? info.validBits : 0;
    f.frames = held / frame;
    facts = f;
    return {};
}

FrameStatus DecodeRawFrame(const ByteSource& file, const RawFrameSpec& spec, std::uint64_t index,
                           DecodedFrame& frame) {
    FrameFacts facts;
    const FrameStatus s = ReadRawFacts(file.Size(), spec, facts);
    if (!s.ok()) return s;
    // With index below the frame count, the read position worked out below stays inside the file
    // size just checked.
    if (index >= facts.frames) return FrameFailed(ConvertResult::InvalidFile);
    const pf::FormatInfo& info = pf::Info(spec.format);
    const std::uint64_t frameBytes = *pf::FrameBytes(spec.format, spec.width, spec.height);
    HeapArray<std::uint8_t> packed;
    std::size_t count = 0;
    // RawFrameStack::ReadFrame recognises this refusal by NotSupported with an empty reason, so
    // giving it a text would turn OverLimit into BadFile there.
    if (frameBytes > AllocationLimitBytes() || !packed.Allocate(frameBytes) ||
        !CheckedProduct(spec.width, spec.height, info.channels, count) ||
        !TryResize(frame.samples, count))
        return FrameFailed(ConvertResult::NotSupported);
    if (file.ReadAt(spec.offset + index * frameBytes, packed.span()) != frameBytes)
        return FrameFailed(ConvertResult::InvalidFile);

    // Rows in blocks over the pool: the unpacking is as fast as memory, and a row of a packed
    // layout may start inside a byte group, which the unpacker takes care of.
    const std::size_t rowSamples = std::size_t{spec.width} * info.channels;
    const std::size_t lanes = system::ParallelLanes(system::kMemoryBoundLanes);
    // One slot for each lane, so the blocks gather their bits without sharing a word; the slots
    // are joined after the loop.
    std::vector<std::uint32_t> ors(lanes, 0);
    std::atomic<bool> ok{true};
    system::ParallelFor(
        {spec.height, system::ParallelChunk(spec.height, lanes, 4), system::kMemoryBoundLanes},
        [&](std::size_t begin, std::size_t end, std::size_t lane) {
            std::uint16_t* out = frame.samples.data() + begin * rowSamples;
            const std::size_t n = (end - begin) * rowSamples;
            // The start and length of the input are counted in pixels, while the output is counted
            // in samples, channels included.
            if (!pf::UnpackToWords(spec.format, packed.span(), begin * spec.width,
                                   (end - begin) * spec.width, {out, n})) {
                ok = false;
                return;
            }
            std::uint32_t o = 0;
            for (std::size_t i = 0; i < n; ++i) o |= out[i];
            ors[lane] |= o;
        });
    if (!ok) return FrameFailed(ConvertResult::InvalidFile);
    std::uint32_t all = 0;
    for (std::uint32_t o : ors) all |= o;
    // With 12 valid bits, a joined value of 0x1A00 leaves 1 after the shift, so some sample
    // exceeds 4095. Formats of 16 bits fill the word and have nothing to check.
    if (info.validBits < 16 && (all >> info.validBits) != 0) {
        return FrameRefused(Joined({"Samples above ", std::to_string((1u << info.validBits) - 1),
                                    ": not ", info.name, " data."}));
    }
    frame.facts = facts;
    return {};
}

}  // namespace nivora
