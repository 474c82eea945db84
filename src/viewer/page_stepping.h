#pragma once
// Stepping through the frames of a viewer's source (the pages of a multi-page TIFF): which
// frame a key or a typed number goes to, and the caption's page text.

#include <cstddef>
#include <optional>
#include <string>

namespace nivora {

// The frame a key moves to from `current` (0 first) of `count`: Page Down the next, Page Up
// the one before, Home the first, End the last, each stopping at the ends. Nothing for a key
// that does not step, or for a source of fewer than two frames.
std::optional<std::size_t> SteppedPage(std::size_t current, std::size_t count, int key);

// A typed page number, 1..count, as a frame index; nothing for any other text.
std::optional<std::size_t> TypedPage(const std::string& text, std::size_t count);

// " [page 3/200]" after the caption of a source of several frames; empty for one frame.
std::string PageCaptionSuffix(std::size_t current, std::size_t count);

}  // namespace nivora
