#pragma once
// Template 214: the confirmation box.

namespace nivora::confirm_yes_cancel_ids {

inline constexpr int kTemplate = 214;

inline constexpr int kOk = 1;  // the platform's OK
inline constexpr int kCancel = 1314;
inline constexpr int kTop = 1081;
inline constexpr int kMiddle = 1079;
inline constexpr int kBottom = 1080;

}  // namespace nivora::confirm_yes_cancel_ids
