#pragma once
// How the three text lines of the message boxes are arranged: a message in the middle line
// alone, a two-line message in the top and bottom lines with the middle line out of the way,
// or, when all three lines hold text, a three-line message. Positions are client pixels of
// the dialog.

namespace nivora {

struct LineRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const LineRect&) const = default;
};

struct ThreeLines {
    LineRect top;
    LineRect middle;
    LineRect bottom;
};

enum class MessageBoxKind { Error, Information, Confirmation };

enum class LineUse { MiddleOnly, TopAndBottom, AllThree };
LineUse LineUseOf(bool topEmpty, bool middleEmpty, bool bottomEmpty);

// The label rectangles after layout, from their template rectangles.
ThreeLines LayOutThreeLines(const ThreeLines& fromTemplate, LineUse use, MessageBoxKind kind);

// The error box's warning picture sits over the left end of the lines beside it: a long
// centred line would lose its first letters under it. A line level with the picture starts
// `gap` pixels right of it instead (its right edge stays); the others keep their place.
ThreeLines KeepClearOf(const ThreeLines& lines, const LineRect& picture, int gap);

}  // namespace nivora
