#pragma once
// Input events as the windows see them. Key codes are the program's virtual key numbers.
#include "platform/ui/geometry.h"

namespace nivora::ui {

namespace key {
inline constexpr int kBack = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
inline constexpr int kPlus = 187;   // "+" (also "=", which shares its key on many layouts)
inline constexpr int kMinus = 189;  // "-"
// Digits are '0'..'9' and letters 'A'..'Z' (upper case), as their character codes.
}  // namespace key

struct KeyEvent {
    int key = 0;      // see key::
    int focusId = 0;  // id of the control that has the focus, 0 when none
    bool shift = false;
    bool ctrl = false;
};

enum class MouseButton { None, Left, Right, Middle };
enum class MouseAction { Down, Up, Move, DoubleClick };

struct MouseEvent {
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::None;  // None for moves
    Point client;                            // window client pixels
    bool shift = false;
    bool ctrl = false;
    bool leftDown = false, rightDown = false, middleDown = false;  // buttons held after the event
};

enum class CursorShape { Arrow, Hand, Wait };

}  // namespace nivora::ui
