/*
 * Arranges the message lines in two steps that work on copies. LineUseOf picks the arrangement
 * from which texts are empty, and LayOutThreeLines turns it into rectangles. KeepClearOf can then
 * shift lines away from a picture.
 */
#include "dialogs/three_line_layout.h"

namespace nivora {

// An empty middle line decides first, even when all three are empty; middle text with either other
// line gives AllThree.
LineUse LineUseOf(bool topEmpty, bool middleEmpty, bool bottomEmpty) {
    if (middleEmpty) return LineUse::TopAndBottom;
    return topEmpty && bottomEmpty ? LineUse::MiddleOnly : LineUse::AllThree;
}

ThreeLines LayOutThreeLines(const ThreeLines& t, LineUse use, MessageBoxKind kind) {
    // Starts as a copy, so a rectangle that a case does not set, such as the middle one in
    // MiddleOnly, keeps its template place.
    ThreeLines out = t;
    const bool error = kind == MessageBoxKind::Error;
    switch (use) {
        case LineUse::MiddleOnly:
            out.top = {t.middle.x, 0, t.middle.width, t.middle.height};
            out.bottom = {t.bottom.x, 0, t.bottom.width, t.bottom.height};
            break;
        case LineUse::TopAndBottom:
            out.middle = {t.top.x, 0, t.top.width, t.top.height};
            out.top = {t.top.x, error ? 20 : 15, t.top.width, t.top.height};
            out.bottom = {t.bottom.x, error ? 45 : 35, t.bottom.width, t.bottom.height};
            break;
        case LineUse::AllThree:
            // Even rows above the buttons, each line as wide as the top one.
            out.top = {t.top.x, error ? 12 : 5, t.top.width, t.top.height};
            out.middle = {t.top.x, error ? 29 : 20, t.top.width, t.top.height};
            out.bottom = {t.bottom.x, error ? 46 : 35, t.bottom.width, t.bottom.height};
            break;
    }
    return out;
}

ThreeLines KeepClearOf(const ThreeLines& lines, const LineRect& picture, int gap) {
    const int clearX = picture.x + picture.width + gap;
    auto clear = [&](LineRect line) {
        // Edges that only touch do not count as level.
        const bool level = line.y < picture.y + picture.height && picture.y < line.y + line.height;
        if (!level || line.x >= clearX) return line;
        const int right = line.x + line.width;
        line.x = clearX;
        // The width shrinks by as much as x moves: with clearX 44, a line from 20 to 220 becomes x
        // 44, width 176. It stops at 0, never negative.
        line.width = right > clearX ? right - clearX : 0;
        return line;
    };
    return {clear(lines.top), clear(lines.middle), clear(lines.bottom)};
}

}  // namespace nivora
