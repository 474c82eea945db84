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

inline QString TextOf(const ui::ControlRecord& c) {
    if (auto* l = qobject_cast<QLabel*>(c.widget)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) return b->text().remove('&');
    if (auto* e = qobject_cast<QLineEdit*>(c.widget)) return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(c.widget)) return g->title();
    return {};
}

// Where the control's text must fit, in pixels wide; -1 when it has no text of its own.
inline int TextRoom(const ui::ControlRecord& c) {
    QWidget* w = c.widget;
    QStyle* style = w->style();
    switch (c.kind) {
        case ControlKind::Label: return qobject_cast<QLabel*>(w)->contentsRect().width();
        case ControlKind::Button:
        case ControlKind::ColorButton: return w->width() - 4;
        case ControlKind::CheckBox:
            return w->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) -
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        case ControlKind::Radio:
            return w->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) -
                   style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        case ControlKind::Edit:
            return w->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) -
                   4;
        case ControlKind::GroupBox: return w->width() - 16;
        default: return -1;
    }
}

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
        if (TextRoom(*c) < 0) continue;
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

    for (const ui::ControlRecord* c : shown) {
        const int room = TextRoom(*c);
        const QString text = TextOf(*c);
        if (room < 0 || text.isEmpty()) continue;
        const QFontMetrics fm(c->widget->font());
        const bool multiLine =
            c->kind == ControlKind::Label && qobject_cast<QLabel*>(c->widget)->wordWrap();
        if (multiLine) {
            const QRect need = fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text);
            EXPECT_LE(need.height(), c->widget->height()) << Describe(*c) << " is cut";
        } else {
            EXPECT_LE(fm.horizontalAdvance(text), room) << Describe(*c) << " does not fit";
            EXPECT_LE(fm.height(), c->widget->height() + 1) << Describe(*c) << " is cut";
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
