#pragma once
// The looks of the owner-drawn colour buttons used by several windows.
#include "platform/ui/dialog.h"

namespace nivora::ui {

struct ColorButtonLook {
    Rgb face;
    Rgb text;
    bool raised = true;
    bool enabled = true;
};

inline constexpr ColorButtonLook kLookReady{{225, 225, 225}, {0, 0, 0}, true, true};
inline constexpr ColorButtonLook kLookUnavailable{{204, 204, 204}, {131, 131, 131}, false, false};
inline constexpr ColorButtonLook kLookEditing{{187, 247, 202}, {0, 0, 0}, true, true};

// Sets face, text colour and edge, and enables or disables the button as the look says.
inline void ApplyColorButtonLook(Dialog& dialog, int id, const ColorButtonLook& look) {
    dialog.SetColorButtonLooks(id, look.face, look.text, look.raised);
    dialog.EnableItem(id, look.enabled);
}

}  // namespace nivora::ui
