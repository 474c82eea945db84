#include "imagefile/pnm_reader.h"

#include <bit>

#include "imagefile/checked_alloc.h"
#include "imagefile/pixel_plan.h"

namespace nivora {
namespace {

bool IsSpace(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads decimal numbers with the white space and comments (from '#' to the end of the line)
// that may stand between them.
class Tokens {
  public:
    explicit Tokens(std::span<const std::uint8_t> bytes, std::size_t at = 0)
        : bytes_(bytes), at_(at) {}
    // False at the end, on a character that is no digit, or on a value above 65535 (no
    // header field or sample of these files may exceed it).
    bool Number(std::uint32_t& value) {
        SkipSpaceAndComments();
        if (at_ >= bytes_.size() || bytes_[at_] < '0' || bytes_[at_] > '9') return false;
        std::uint32_t v = 0;
        while (at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9') {
            v = v * 10 + (bytes_[at_++] - '0');
            if (v > 65535) return false;
        }
        value = v;
        return true;
    }
    // The binary raster starts after exactly one white-space character behind maxval.
    bool OneSpace() {
        if (at_ >= bytes_.size() || !IsSpace(bytes_[at_])) return false;
        ++at_;
        return true;
    }
    std::size_t At() const { return at_; }

  private:
    void SkipSpaceAndComments() {
        while (at_ < bytes_.size()) {
            if (IsSpace(bytes_[at_])) {
                ++at_;
            } else if (bytes_[at_] == '#') {
                while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
            } else {
                break;
            }
        }
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
};

struct Header {
    FrameFacts facts;
    std::uint32_t maxval = 0;
    bool plain = false;
    std::size_t rasterAt = 0;  // first byte after the header
};

std::uint32_t LowValidBits(std::uint32_t maxval) {
    const auto n = static_cast<std::uint32_t>(std::bit_width(maxval));
    return n + (n % 2);
}

FrameStatus ReadHeader(std::span<const std::uint8_t> file, Header& h) {
    if (!HasPnmSignature(file)) return FrameFailed(ConvertResult::InvalidFile);
    const std::uint8_t kind = file[1];
    h.plain = kind == '2' || kind == '3';
    h.facts.channels = kind == '3' || kind == '6' ? 3 : 1;
    Tokens t(file, 2);
    if (!t.Number(h.facts.width) || !t.Number(h.facts.height) || !t.Number(h.maxval) ||
        h.maxval == 0)
        return FrameFailed(ConvertResult::InvalidFile);
    if (!h.plain && !t.OneSpace()) return FrameFailed(ConvertResult::InvalidFile);
    const ReadStatus sides = CheckImageSides(h.facts.width, h.facts.height);
    if (sides != ReadStatus::Ok) return FrameFailed(ConvertResultOf(sides));
    h.facts.bits = h.maxval > 255 ? 16 : 8;
    if (h.facts.bits == 16) {
        h.facts.lowBits = true;
        h.facts.statedValidBits = LowValidBits(h.maxval);
    }
    h.rasterAt = t.At();
    return {};
}

}  // namespace

bool HasPnmSignature(std::span<const std::uint8_t> head) {
    return head.size() >= 3 && head[0] == 'P' &&
           (head[1] == '2' || head[1] == '3' || head[1] == '5' || head[1] == '6') &&
           IsSpace(head[2]);
}

FrameStatus ReadPnmFacts(std::span<const std::uint8_t> file, FrameFacts& facts) {
    Header h;
    const FrameStatus s = ReadHeader(file, h);
    if (s.ok()) facts = h.facts;
    return s;
}

FrameStatus DecodePnm(std::span<const std::uint8_t> file, DecodedFrame& frame) {
    Header h;
    const FrameStatus s = ReadHeader(file, h);
    if (!s.ok()) return s;
    std::size_t count = 0;
    if (!CheckedProduct(h.facts.width, h.facts.height, h.facts.channels, count))
        return FrameFailed(ConvertResult::NotSupported);
    // The samples must be in the file before anything is allocated for them: a header of a
    // few bytes may claim gigabytes. A plain sample takes at least a digit and a separator.
    const std::size_t bytesPer = h.facts.bits == 16 ? 2 : 1;
    const std::size_t left = file.size() - h.rasterAt;
    const std::size_t room = h.plain ? (left + 1) / 2 : left / bytesPer;
    if (room < count) return FrameFailed(ConvertResult::InvalidFile);
    if (!TryResize(frame.samples, count)) return FrameFailed(ConvertResult::NotSupported);
    std::uint16_t* out = frame.samples.data();
    const std::size_t per = h.facts.channels;
    // The file holds R, G, B; the program's pixels are B, G, R.
    const auto place = [&](std::size_t i) { return per == 3 ? i - i % 3 + (2 - i % 3) : i; };
    if (h.plain) {
        Tokens t(file, h.rasterAt);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t v = 0;
            if (!t.Number(v) || v > h.maxval) return FrameFailed(ConvertResult::InvalidFile);
            out[place(i)] = static_cast<std::uint16_t>(v);
        }
    } else {
        const std::uint8_t* in = file.data() + h.rasterAt;
        std::uint32_t largest = 0;
        if (bytesPer == 2) {
            // Big-endian, most significant byte first.
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t v = std::uint32_t{in[2 * i]} << 8 | in[2 * i + 1];
                largest = v > largest ? v : largest;
                out[place(i)] = static_cast<std::uint16_t>(v);
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                largest = in[i] > largest ? in[i] : largest;
                out[place(i)] = in[i];
            }
        }
        if (largest > h.maxval) return FrameFailed(ConvertResult::InvalidFile);
    }
    frame.facts = h.facts;
    return {};
}

}  // namespace nivora
