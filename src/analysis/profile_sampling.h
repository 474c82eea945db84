#pragma once
// Copies the samples along the viewer's two profile lines into its `profiles` arrays.

#include <array>
#include <cstdint>
#include <vector>

#include "imagefile/image_record.h"

namespace nivora {

// The viewer's `profiles`: H line B (or mono), G, R, then V line B (or mono), G, R.
using ProfileArrays = std::array<std::vector<std::uint16_t>, 6>;
ProfileArrays MakeProfileArrays();

enum class ProfileDirection : std::uint32_t { Horizontal = 0, Vertical = 1 };

struct ProfileSpan {
    std::uint16_t count = 0;  // N
    std::uint16_t start = 0;
};

struct ProfileRegion {
    bool regionOn = false;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};

// N and start of a direction: the region's columns (H) or rows (V) while it is on, else the
// whole width or height.
ProfileSpan ProfileSpanOf(ProfileDirection d, const ProfileRegion& region, std::uint16_t width,
                          std::uint16_t height);

struct ProfileTickInputs {
    const PixelBuffer* pixels = nullptr;
    std::uint16_t width = 0, height = 0;
    bool isColour = false;
    ProfileRegion region;
    bool hProfileOpen = false, vProfileOpen = false;
    std::uint16_t hLineRow = 0, vLineColumn = 0;
    std::uint32_t hSelection = 0, vSelection = 0;
};

// Fills the first N entries of the arrays a direction shows (all three planes for selection
// 4, else only the plane of the selection). Positions outside the image or the buffer are
// never read: a line or span that does not fit leaves its arrays as they were.
void SampleProfiles(const ProfileTickInputs& in, ProfileArrays& profiles);

}  // namespace nivora
