#pragma once
// Template 901: the page a viewer of a multi-page file goes to.

namespace nivora::page_entry_ids {

inline constexpr int kTemplate = 901;

inline constexpr int kEdit = 1002;
inline constexpr int kCount = 1004;  // "of 200"
inline constexpr int kOk = 1003;

}  // namespace nivora::page_entry_ids
