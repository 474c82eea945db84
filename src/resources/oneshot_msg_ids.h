#pragma once
// Template 156: the self-closing notice.

namespace nivora::oneshot_msg_ids {

inline constexpr int kTemplate = 156;

inline constexpr int kText = 1067;

}  // namespace nivora::oneshot_msg_ids
