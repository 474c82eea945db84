#pragma once
// Template 204: the value-range error dialog.

namespace nivora::nv_error_ids {

inline constexpr int kTemplate = 204;

inline constexpr int kOk = 1;  // the platform's OK
inline constexpr int kErrorLine = 1308;
inline constexpr int kItemLine = 1310;
inline constexpr int kRangeLine = 1309;

}  // namespace nivora::nv_error_ids
