#pragma once
// The file names of grabbed frames: OUT with one printf-like counter ("%d", "%03d") that the
// frame's index fills; "%%" is a per cent sign. The pattern is parsed here and never given
// to printf, so a name can hold nothing that printf would read.

#include <optional>
#include <string>

namespace nivora::cli {

struct FrameNamePattern {
    std::string before;
    std::string after;
    int width = 0;      // digits at least, zero-filled
    bool counter = false;
};

// nullopt when the pattern holds a "%" that is not "%%", "%d" or "%0Nd", or more than one
// counter.
std::optional<FrameNamePattern> ParseFrameNamePattern(const std::string& pattern);
std::string FrameFileName(const FrameNamePattern& pattern, unsigned index);

}  // namespace nivora::cli
