#pragma once
// Template 168: the display size entry.

namespace nivora::value_entry_ids {

inline constexpr int kTemplate = 168;

inline constexpr int kEdit = 1002;
inline constexpr int kOk = 1003;

}  // namespace nivora::value_entry_ids
