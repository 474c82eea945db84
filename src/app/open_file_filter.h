#pragma once
// The kinds of image file the program reads, for the open-file dialog: its first filter
// shows them all at once, then come "All Files" and one filter per kind. A new reader adds
// its row here.
#include <array>
#include <string>
#include <string_view>

namespace nivora {

struct ReadableKind {
    std::string_view name;      // "BMP Files"
    std::string_view patterns;  // "*.bmp", several separated by ';'
};

inline constexpr std::array kReadableKinds{
    ReadableKind{"BMP Files", "*.bmp"},
    ReadableKind{"TIFF Files", "*.tif;*.tiff"},
    ReadableKind{"PNG Files", "*.png"},
    ReadableKind{"PGM/PPM Files", "*.pgm;*.ppm;*.pnm"},
};

inline constexpr std::string_view kReadableKindsName = "Image Files";

// "Image Files(*.bmp;*.tif;...)|*.bmp;*.tif;...|All Files(*.*)|*.*|BMP Files(*.bmp)|*.bmp|...||"
std::string OpenFileFilter();

}  // namespace nivora
