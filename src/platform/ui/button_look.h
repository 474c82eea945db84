#pragma once
// The looks of the owner-drawn colour buttons: face, text colour, raised edge, and whether
// the button can be pressed. Every window that shows colour buttons names its looks from
// this one list.

#include "platform/draw/raster.h"

namespace nivora {

struct ButtonLook {
    Rgb face;
    Rgb text;
    bool raised = true;
    bool enabled = true;
    friend constexpr bool operator==(const ButtonLook&, const ButtonLook&) = default;

    static const ButtonLook Ready;        // can be pressed
    static const ButtonLook Unavailable;  // greyed and disabled
    // The main window's EDIT while a path is typed (caption "ENTER"), the statistics
    // window's region button while it reads "REGION OFF", and its green channel.
    static const ButtonLook Editing;
    // CORNER during corner editing, MOVE during moving, the coordinates dialog's EDIT while
    // coordinates are typed.
    static const ButtonLook ModeActive;
    static const ButtonLook RedChannel;
    static const ButtonLook GreenChannel;
    static const ButtonLook BlueChannel;
};

inline constexpr ButtonLook ButtonLook::Ready{{225, 225, 225}, {0, 0, 0}, true, true};
inline constexpr ButtonLook ButtonLook::Unavailable{{204, 204, 204}, {131, 131, 131}, false, false};
inline constexpr ButtonLook ButtonLook::Editing{{187, 247, 202}, {0, 0, 0}, true, true};
inline constexpr ButtonLook ButtonLook::ModeActive{{255, 211, 168}, {0, 0, 0}, true, true};
inline constexpr ButtonLook ButtonLook::RedChannel{{251, 207, 207}, {0, 0, 0}, true, true};
inline constexpr ButtonLook ButtonLook::GreenChannel{{187, 247, 202}, {0, 0, 0}, true, true};
inline constexpr ButtonLook ButtonLook::BlueChannel{{155, 208, 251}, {0, 0, 0}, true, true};

}  // namespace nivora
