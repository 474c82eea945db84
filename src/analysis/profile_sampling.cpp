/*
 * Copies the samples under the horizontal and vertical profile lines from an interleaved image
 * into one array per plane. SampleProfiles calls SampleLine for each open window, which gets its
 * range from ProfileSpanOf, checks it against the image and only then writes. Entries past the
 * span, and planes that are not selected, keep their earlier values, so a reader must go by the
 * span and the selection.
 */
#include "analysis/profile_sampling.h"

#include "analysis/level_depth.h"

namespace nivora {

ProfileArrays MakeProfileArrays() {
    ProfileArrays a;
    // 65,536 entries hold any span, since its count is 16 bits wide.
    for (auto& v : a) v.assign(65536, 0);
    return a;
}

ProfileSpan ProfileSpanOf(ProfileDirection d, const ProfileRegion& r, std::uint16_t width,
                          std::uint16_t height) {
    ProfileSpan s;
    if (d == ProfileDirection::Horizontal) {
        if (r.regionOn) {
            // Both region edges are included: left 10 and right 19 count 10 entries.
            s.count = static_cast<std::uint16_t>(r.right - r.left + 1);
            s.start = static_cast<std::uint16_t>(r.left);
        } else {
            s.count = width;
        }
    } else {
        if (r.regionOn) {
            s.count = static_cast<std::uint16_t>(r.bottom - r.top + 1);
            s.start = static_cast<std::uint16_t>(r.top);
        } else {
            s.count = height;
        }
    }
    return s;
}

namespace {

void SampleLine(const ProfileTickInputs& in, ProfileDirection d, std::uint32_t selection,
                std::uint32_t line, ProfileArrays& profiles) {
    const ProfileSpan span = ProfileSpanOf(d, in.region, in.width, in.height);
    const bool horizontal = d == ProfileDirection::Horizontal;
    const std::uint32_t along = horizontal ? in.width : in.height;
    const std::uint32_t across = horizontal ? in.height : in.width;
    // A line or span outside the image is dropped whole, not clipped: start 90 with count 20 in a
    // width of 100 writes nothing.
    if (span.count == 0 || line >= across ||
        static_cast<std::uint32_t>(span.start) + span.count > along)
        return;
    const std::uint32_t planes = in.isColour ? 3 : 1;
    // Checked against the full image size, so that no index computed below can pass the end of the
    // pixels.
    if (in.pixels->size() < static_cast<std::size_t>(in.width) * in.height * planes) return;
    const std::uint16_t* px = in.pixels->data();
    // The horizontal profile owns arrays 0 to 2 and the vertical one 3 to 5, so sampling one
    // leaves the other intact.
    const std::uint32_t base = horizontal ? 0 : 3;
    auto index = [&](std::uint32_t k) -> std::size_t {
        const std::size_t pos = span.start + k;
        // Pixel number, before planes are counted. In a width of 100, row 2 at position 5 is 205,
        // while column 2 at position 5 is 502.
        return horizontal ? static_cast<std::size_t>(line) * in.width + pos : pos * in.width + line;
    };
    for (std::uint32_t c = 0; c < planes; ++c) {
        if (in.isColour && selection != kChannelAll && c != PlaneForSelection(selection)) continue;
        if (profiles[base + c].size() < span.count) continue;
        std::uint16_t* out = profiles[base + c].data();
        // Pixel 205 of a colour image has its plane 1 sample at 205 * 3 + 1 = 616.
        for (std::uint32_t k = 0; k < span.count; ++k) out[k] = px[index(k) * planes + c];
    }
}

}  // namespace

void SampleProfiles(const ProfileTickInputs& in, ProfileArrays& profiles) {
    // Without pixels the arrays keep the last profiles.
    if (!in.pixels) return;
    if (in.hProfileOpen)
        SampleLine(in, ProfileDirection::Horizontal, in.hSelection, in.hLineRow, profiles);
    if (in.vProfileOpen)
        SampleLine(in, ProfileDirection::Vertical, in.vSelection, in.vLineColumn, profiles);
}

}  // namespace nivora
