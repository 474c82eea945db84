#pragma once
// The BMP writers: 24 bits (3 samples per pixel, B, G, R) and 8 bits with a grey palette
// (1 sample per pixel). Samples are top-down; each is written as its low byte; files are
// bottom-up. False when the file cannot be created or written, or samples is too short.

#include <cstdint>
#include <span>
#include <string>

namespace nivora {

bool WriteBmp24(const std::string& path, std::span<const std::uint16_t> samples,
                std::uint32_t width, std::uint32_t height);
bool WriteBmp8(const std::string& path, std::span<const std::uint16_t> samples,
               std::uint32_t width, std::uint32_t height);

}  // namespace nivora
