#pragma once
// Template 102: the hidden host dialog.

namespace nivora::nivora_dlg_ids {

inline constexpr int kTemplate = 102;

}  // namespace nivora::nivora_dlg_ids
