/*
 * Turns the typed texts of a raw import into a checked frame spec, and a remembered spec text back
 * into field texts. The check goes through width, height, header and format, then compares the
 * result with the file's size, and returns at the first objection. A result therefore carries
 * either a spec or the field to correct, and nothing is kept between calls.
 */
#include "app/raw_frame_fields.h"

#include <charconv>
#include <string_view>

#include "imagefile/text_helpers.h"
#include "pixelformat/pixel_format.h"

namespace nivora {
namespace {

namespace pf = pixelformat;

// Returns a view into the caller's text, so that text must outlive the result. Only blanks and
// tabs at the ends go; "1 280" keeps its inner blank and fails as a number.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Digits only: a sign, a point or an exponent is no count of pixels or bytes.
std::optional<std::uint64_t> Count(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects anything after the digits, as in "12.5" or "1e3"; ec reports a text
    // that starts with no digit or a value beyond 64 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// spec stays empty, which is how a caller tells a failure from a readable file.
RawFrameCheck Wrong(RawField field, std::string message) {
    RawFrameCheck c;
    c.field = field;
    c.message = std::move(message);
    return c;
}

}  // namespace

RawFrameFields RawFrameFieldsFrom(const std::string& kept) {
    RawFrameFields f;
    const std::optional<RawFrameSpec> spec = ParseRawSpec(kept);
    // Width and height stay empty here, so a check of these untouched fields asks for the width
    // first.
    if (!spec) {
        f.header = "0";
        f.format = std::string(pf::AllFormats().front().name);
        return f;
    }
    f.width = std::to_string(spec->width);
    f.height = std::to_string(spec->height);
    f.header = std::to_string(spec->offset);
    f.format = std::string(pf::Info(spec->format).name);
    return f;
}

RawFrameCheck CheckRawFrameFields(const RawFrameFields& fields, std::uint64_t fileSize) {
    const std::optional<std::uint64_t> width = Count(fields.width);
    // The range is tested on the 64-bit value, before the narrowing casts below, so 4294967297 is
    // refused instead of wrapping to 1.
    if (!width || *width < 1 || *width > 65535)
        return Wrong(RawField::Width, "Width: a whole number from 1 to 65535.");
    const std::optional<std::uint64_t> height = Count(fields.height);
    if (!height || *height < 1 || *height > 65535)
        return Wrong(RawField::Height, "Height: a whole number from 1 to 65535.");
    const std::optional<std::uint64_t> header = Count(fields.header);
    if (!header) return Wrong(RawField::Header, "Header bytes: a whole number (0 for none).");
    const std::optional<pf::PixelFormat> format = pf::FormatByName(Trimmed(fields.format));
    if (!format) return Wrong(RawField::Format, "Pixel format: one of the list.");

    RawFrameSpec spec;
    spec.width = static_cast<std::uint32_t>(*width);
    spec.height = static_cast<std::uint32_t>(*height);
    spec.offset = *header;
    spec.format = *format;
    FrameFacts facts;
    const FrameStatus status = ReadRawFacts(fileSize, spec, facts);
    // The sides are in range, so the reader's only objection is how the file's bytes divide.
    if (!status.ok()) return Wrong(RawField::Width, status.reason);
    RawFrameCheck c;
    c.spec = spec;
    const std::uint64_t frameBytes = *pf::FrameBytes(spec.format, spec.width, spec.height);
    // For example, 640 x 480 at one byte a pixel is 307,200 bytes a frame; with no header, a file
    // of 921,600 bytes is reported as 3 frames.
    c.message = GroupedThousands(frameBytes) + " bytes a frame: the file holds " +
                (facts.frames == 1 ? std::string("one frame.")
                                   : GroupedThousands(facts.frames) + " frames, a page each.");
    return c;
}

std::string RawFileSizeText(std::uint64_t fileSize) {
    return GroupedThousands(fileSize) + " bytes";
}

}  // namespace nivora
