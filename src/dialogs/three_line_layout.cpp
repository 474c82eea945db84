#include "dialogs/three_line_layout.h"

namespace nivora {

ThreeLines LayOutThreeLines(const ThreeLines& t, bool middleLineEmpty, MessageBoxKind kind) {
    ThreeLines out = t;
    if (!middleLineEmpty) {
        out.top = {t.middle.x, 0, t.middle.width, t.middle.height};
        out.bottom = {t.bottom.x, 0, t.bottom.width, t.bottom.height};
        return out;
    }
    const bool error = kind == MessageBoxKind::Error;
    out.middle = {t.top.x, 0, t.top.width, t.top.height};
    out.top = {t.top.x, error ? 20 : 15, t.top.width, t.top.height};
    out.bottom = {t.bottom.x, error ? 45 : 35, t.bottom.width, t.bottom.height};
    return out;
}

}  // namespace nivora
