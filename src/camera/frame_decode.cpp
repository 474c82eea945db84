#include "camera/frame_decode.h"

#include <cstring>

namespace nivora {
namespace {

struct Layout {
    const char* name;
    std::uint32_t channels;   // of the frame
    std::uint32_t depth;      // container bits
    std::uint32_t validBits;
    bool swapRedBlue;         // RGB8 arrives R, G, B; frames hold B, G, R
};

constexpr Layout kLayouts[] = {
    {"Mono8", 1, 8, 8, false},         {"Mono10", 1, 16, 10, false},
    {"Mono12", 1, 16, 12, false},      {"Mono14", 1, 16, 14, false},
    {"Mono16", 1, 16, 16, false},      {"RGB8", 3, 8, 8, true},
    {"BGR8", 3, 8, 8, false},          {"BayerRG8", 1, 8, 8, false},
    {"BayerGR8", 1, 8, 8, false},      {"BayerGB8", 1, 8, 8, false},
    {"BayerBG8", 1, 8, 8, false},      {"BayerRG10", 1, 16, 10, false},
    {"BayerGR10", 1, 16, 10, false},   {"BayerGB10", 1, 16, 10, false},
    {"BayerBG10", 1, 16, 10, false},   {"BayerRG12", 1, 16, 12, false},
    {"BayerGR12", 1, 16, 12, false},   {"BayerGB12", 1, 16, 12, false},
    {"BayerBG12", 1, 16, 12, false},   {"BayerRG16", 1, 16, 16, false},
    {"BayerGR16", 1, 16, 16, false},   {"BayerGB16", 1, 16, 16, false},
    {"BayerBG16", 1, 16, 16, false},
};

const Layout* Find(const std::string& name) {
    for (const Layout& l : kLayouts)
        if (name == l.name) return &l;
    return nullptr;
}

}  // namespace

bool IsSupportedPixelFormat(const std::string& name) { return Find(name) != nullptr; }

std::string UnsupportedFormatMessage(const std::string& format) {
    return "The pixel format " + format + " is not supported.";
}

bool DescribeFrame(const std::string& format, std::uint32_t width, std::uint32_t height,
                   Frame& frame) {
    const Layout* l = Find(format);
    if (l == nullptr) return false;
    frame.width = width;
    frame.height = height;
    frame.channels = l->channels;
    frame.depth = l->depth;
    frame.validBits = l->validBits;
    frame.lowBits = true;
    frame.pixelFormat = format;
    return true;
}

DecodeResult DecodeFrame(const std::string& format, const std::uint8_t* bytes, std::size_t size,
                         std::uint32_t width, std::uint32_t height, Frame& frame) {
    const Layout* l = Find(format);
    if (l == nullptr) return DecodeResult::UnsupportedFormat;
    const std::size_t count = std::size_t(width) * height * l->channels;
    if (width == 0 || height == 0 || size / (l->depth / 8) < count) return DecodeResult::ShortBuffer;
    DescribeFrame(format, width, height, frame);
    frame.samples.resize(count);
    std::uint16_t* out = frame.samples.data();
    if (l->depth == 16) {
        // GenICam words are little-endian, as is every machine this runs on.
        std::memcpy(out, bytes, count * 2);
    } else if (l->swapRedBlue) {
        for (std::size_t i = 0; i < count; i += 3) {
            out[i] = bytes[i + 2];
            out[i + 1] = bytes[i + 1];
            out[i + 2] = bytes[i];
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) out[i] = bytes[i];
    }
    return DecodeResult::Ok;
}

}  // namespace nivora
