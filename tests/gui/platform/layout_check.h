#pragma once
// The layout check of a dialog after the platform (and the dialog itself) laid it out with
// the desktop's real font: each text fits its control in the one font of its dialog, no
// control overlaps another (a group box only frames controls wholly inside it), nothing is
// cut. Failures name the control and its text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/qt/dialog_impl.h"

namespace nivora::test {

using ui::ControlKind;

inline QString TextOf(const ui::ControlRecord& c) { return ui::DialogImpl::TextOf(c); }

inline int Width(const QFont& f) { return f.stretch() == 0 ? 100 : f.stretch(); }

// A label without a text draws nothing that could overlap.
inline bool Draws(const ui::ControlRecord& c) {
    return c.kind != ControlKind::Label || !TextOf(c).isEmpty();
}

inline std::string Describe(const ui::ControlRecord& c) {
    return "control " + std::to_string(c.id) + " \"" + ui::FromQ(TextOf(c)) + "\"";
}

inline void CheckLayout(ui::Dialog& d) {
    const auto& controls = ui::DialogAccess::Impl(d).controls_;
    std::vector<const ui::ControlRecord*> shown;
    for (const ui::ControlRecord& c : controls)
        if (!(c.style & ui::kHidden)) shown.push_back(&c);

    // One font: the same family, size and width for every control with a text.
    const QFont* first = nullptr;
    for (const ui::ControlRecord* c : shown) {
        if (c->kind == ControlKind::Surface || c->kind == ControlKind::Picture) continue;
        const QFont f = c->widget->font();
        if (first == nullptr) {
            first = &c->widget->font();
            continue;
        }
        EXPECT_TRUE(f.family() == first->family() && f.pixelSize() == first->pixelSize() &&
                    f.pointSizeF() == first->pointSizeF() && Width(f) == Width(*first))
            << Describe(*c) << " is in another font: " << f.toString().toStdString() << " vs "
            << first->toString().toStdString();
    }

    // Each text fits its control in the font the control has (the platform's measure of
    // a fit: one line in its room, or its lines within its height).
    const ui::DialogImpl& impl = ui::DialogAccess::Impl(d);
    for (const ui::ControlRecord* c : shown) {
        if (TextOf(*c).isEmpty()) continue;
        EXPECT_TRUE(impl.Fits(*c, c->widget->font())) << Describe(*c) << " does not fit";
        const bool wraps =
            c->kind == ControlKind::Label && qobject_cast<QLabel*>(c->widget)->wordWrap();
        if (!wraps) {
            EXPECT_LE(QFontMetrics(c->widget->font()).height(), c->widget->height() + 1)
                << Describe(*c) << " is cut";
        }
    }

    // No overlaps; a group box only frames controls wholly inside it.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const ui::ControlRecord& a = *shown[i];
            const ui::ControlRecord& b = *shown[j];
            if (!Draws(a) || !Draws(b)) continue;
            const QRect ra = a.widget->geometry(), rb = b.widget->geometry();
            if (!ra.intersects(rb)) continue;
            const bool aBox = a.kind == ControlKind::GroupBox;
            const bool bBox = b.kind == ControlKind::GroupBox;
            if (aBox != bBox) {
                EXPECT_TRUE(aBox ? ra.contains(rb) : rb.contains(ra))
                    << Describe(a) << " and " << Describe(b) << " cross";
                continue;
            }
            ADD_FAILURE() << Describe(a) << " " << ra.x() << "," << ra.y() << " " << ra.width()
                          << "x" << ra.height() << " overlaps " << Describe(b) << " " << rb.x()
                          << "," << rb.y() << " " << rb.width() << "x" << rb.height();
        }
    }
}

}  // namespace nivora::test
