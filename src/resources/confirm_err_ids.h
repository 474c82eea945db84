#pragma once
// Template 217: the error box.

namespace nivora::confirm_err_ids {

inline constexpr int kTemplate = 217;

inline constexpr int kOk = 1;  // the platform's OK
inline constexpr int kTop = 1051;
inline constexpr int kMiddle = 1053;
inline constexpr int kBottom = 1052;
inline constexpr int kPicture = 1022;  // the warning sign

}  // namespace nivora::confirm_err_ids
