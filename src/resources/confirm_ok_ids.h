#pragma once
// Template 218: the information box.

namespace nivora::confirm_ok_ids {

inline constexpr int kTemplate = 218;

inline constexpr int kOk = 1;  // the platform's OK
inline constexpr int kTop = 1051;
inline constexpr int kMiddle = 1053;
inline constexpr int kBottom = 1052;

}  // namespace nivora::confirm_ok_ids
