#pragma once
// Template 145: the please-wait window (one label that is never addressed).

namespace nivora::please_wait_ids {

inline constexpr int kTemplate = 145;

}  // namespace nivora::please_wait_ids
