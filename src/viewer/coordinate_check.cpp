/*
 * Checks typed region coordinates against the image size and supplies the texts, canvas rectangle
 * and title that go with them. CheckCoordinates gathers messages and an error count, and its
 * region is the typed one only when that count is zero.
 */
#include "viewer/coordinate_check.h"

#include "dialogs/digits.h"
#include "viewstate/ratio_text.h"

namespace nivora {

CoordinateCheck CheckCoordinates(const CoordinateTexts& texts, const Region& current,
                                 std::int32_t width, std::int32_t height) {
    CoordinateCheck c;
    const int t = WToI(texts.top), b = WToI(texts.bottom), l = WToI(texts.left),
              r = WToI(texts.right);
    auto check = [&](int v, const std::string& text, std::int32_t size, const char* name) {
        // The digit test is needed beside the range test: a text such as "12a" is refused whatever
        // number WToI makes of it.
        if (v < 0 || v > size - 1 || !IsDigitsOnly(text)) {
            c.valueMessages.push_back(std::string("Invalid value in \"") + name + "\"");
            ++c.errors;
        }
    };
    check(t, texts.top, height, "top");
    check(b, texts.bottom, height, "bottom");
    check(l, texts.left, width, "left");
    check(r, texts.right, width, "right");
    // Order is compared even after a bad value. Left and right are compared only when top and
    // bottom are in order, so at most one order message results.
    if (t > b) {
        c.hasOrderMessage = true;
        c.order = {"Top = " + std::to_string(t) + " , Bottom = " + std::to_string(b),
                   "Must be : Top <= Bottom"};
        ++c.errors;
    } else if (l > r) {
        c.hasOrderMessage = true;
        c.order = {"Left = " + std::to_string(l) + " , Right = " + std::to_string(r),
                   "Must be : Left <= Right"};
        ++c.errors;
    }
    c.region = c.errors == 0 ? Region{l, t, r, b} : current;
    return c;
}

CoordinateTexts CoordinateTextsOf(const Region& r) {
    return {std::to_string(r.left), std::to_string(r.top), std::to_string(r.right),
            std::to_string(r.bottom)};
}

Rect CoordinateCanvasRect(const Region& r, const std::string& displayRatio) {
    const double k = WToF(displayRatio);
    // The casts drop the fraction: an edge of 99 at ratio 0.5 becomes 49.
    return Rect{static_cast<int>(r.left * k), static_cast<int>(r.top * k),
                static_cast<int>(r.right * k), static_cast<int>(r.bottom * k)};
}

std::string CoordinateTitle(std::uint8_t slot, bool ofViewer) {
    if (!ofViewer) return "Region Coordinates";
    return " [" + std::to_string(slot + 1) + " ]  Region Coordinates";
}

}  // namespace nivora
