#pragma once
// The Import Raw dialog: the frame size, header and pixel format of a raw camera file.

namespace nivora::raw_frame_ids {

inline constexpr int kTemplate = 2200;

inline constexpr int kFileLabel = 2201;
inline constexpr int kFileName = 2202;
inline constexpr int kSizeLabel = 2203;
inline constexpr int kFileSize = 2204;
inline constexpr int kWidthLabel = 2205;
inline constexpr int kWidth = 2206;
inline constexpr int kHeightLabel = 2207;
inline constexpr int kHeight = 2208;
inline constexpr int kHeaderLabel = 2209;
inline constexpr int kHeader = 2210;
inline constexpr int kFormatLabel = 2211;
inline constexpr int kFormat = 2212;
inline constexpr int kCheck = 2213;  // what the fields read from the file, or what is wrong
inline constexpr int kOk = 2214;
inline constexpr int kCancel = 2215;

}  // namespace nivora::raw_frame_ids
