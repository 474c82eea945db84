// One font per dialog. The templates are measured for a narrower dialog font than the
// desktop's: each dialog takes the desktop's font at the widest width at which every text
// fits its control, the same width for all its controls, so rows of captions match and no
// text runs into its neighbour or is cut at its edge.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "platform/qt/dialog_impl.h"
#include "platform/qt/widgets.h"

namespace nivora::ui {

namespace {

constexpr int kStretches[] = {100, 94, 88, 82, 76, 70, 64};

// The width the control's text has, in pixels; -1 for a control without a text of its own.
int TextRoom(const ControlRecord& c) {
    QWidget* w = c.widget;
    QStyle* style = w->style();
    switch (c.kind) {
        case ControlKind::Label: return qobject_cast<QLabel*>(w)->contentsRect().width();
        case ControlKind::Button:
        case ControlKind::ColorButton: return w->width() - 4;
        case ControlKind::CheckBox:
            return w->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) -
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) - 1;
        case ControlKind::Radio:
            return w->width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) -
                   style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w) - 1;
        case ControlKind::Edit: {
            // The frame, 2 pixels of margin each side and a pixel for the cursor.
            auto* e = qobject_cast<QLineEdit*>(w);
            const int frame =
                e->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
            const QMargins m = e->textMargins();
            return w->width() - 2 * frame - 4 - m.left() - m.right() - 1;
        }
        case ControlKind::GroupBox: return w->width() - 16;
        default: return -1;
    }
}

bool OneLine(const ControlRecord& c, const QFont& font) {
    return c.widget->height() < 2 * QFontMetrics(font).lineSpacing() &&
           !DialogImpl::TextOf(c).contains('\n');
}

void ApplyFont(ControlRecord& c, const QFont& font) {
    if (auto* label = qobject_cast<QLabel*>(c.widget)) {
        // Wrapping would push the last words of a one-line label out of sight.
        const bool wrap = !OneLine(c, font);
        if (label->wordWrap() != wrap) label->setWordWrap(wrap);
    }
    if (!(c.widget->font() == font)) c.widget->setFont(font);
}

}  // namespace

QString DialogImpl::TextOf(const ControlRecord& c) {
    if (auto* l = qobject_cast<QLabel*>(c.widget)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c.widget)) return b->text().remove('&');
    if (auto* e = qobject_cast<QLineEdit*>(c.widget)) return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(c.widget)) return g->title();
    return {};
}

QFont DialogImpl::FontFor(const ControlRecord& c, int width) const {
    QFont font = client_->font();
    font.setBold(c.bold);
    font.setUnderline(c.underline);
    font.setStretch(width);
    return font;
}

bool DialogImpl::Fits(const ControlRecord& c, const QFont& font) const {
    const int room = TextRoom(c);
    const QString text = TextOf(c);
    if (room < 0 || text.isEmpty()) return true;
    const QFontMetrics fm(font);
    if (c.kind == ControlKind::Label && !OneLine(c, font)) {
        const QRect need = fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
        return need.height() <= c.widget->height();
    }
    return fm.horizontalAdvance(text) <= room;
}

namespace {

bool HasOwnText(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::Button:
        case ControlKind::ColorButton:
        case ControlKind::CheckBox:
        case ControlKind::Radio:
        case ControlKind::Edit: return true;
        default: return false;
    }
}

}  // namespace

// Some templates let neighbouring controls overlap by a dialog unit or two (rows of radio
// buttons taller than their spacing, a label running into the next column). The earlier of
// the two gives up the shared strip, along the axis where it is narrower, as long as its
// text still has a line's height and room left; pictures and frames are their owners' to
// place.
void DialogImpl::SeparateOverlaps() {
    const int lineHeight = QFontMetrics(client_->font()).height();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        ControlRecord& a = controls_[i];
        if (!HasOwnText(a.kind) || (a.style & kHidden)) continue;
        for (std::size_t j = 0; j < controls_.size(); ++j) {
            const ControlRecord& b = controls_[j];
            if (i == j || !HasOwnText(b.kind) || (b.style & kHidden)) continue;
            QRect ra = a.widget->geometry();
            const QRect rb = b.widget->geometry();
            const QRect shared = ra & rb;
            if (shared.isEmpty()) continue;
            if (shared.height() <= shared.width() && ra.top() < rb.top()) {
                if (rb.top() - ra.top() < lineHeight) continue;
                ra.setBottom(rb.top() - 1);
            } else if (shared.width() < shared.height() && ra.left() < rb.left()) {
                if (rb.left() - ra.left() < 2 * lineHeight) continue;
                ra.setRight(rb.left() - 1);
            } else {
                continue;
            }
            a.widget->setGeometry(ra);
        }
    }
}

void DialogImpl::FitDialogFont() {
    // Only ever narrower: a dialog does not change its looks back and forth with its texts.
    for (int width : kStretches) {
        if (width > stretch) continue;
        stretch = width;
        bool all = true;
        for (const ControlRecord& c : controls_) all = all && Fits(c, FontFor(c, width));
        if (all) break;
    }
    for (ControlRecord& c : controls_) ApplyFont(c, FontFor(c, stretch));
}

void DialogImpl::FitLabel(ControlRecord& c) {
    const QFont font = FontFor(c, stretch);
    if (Fits(c, font)) ApplyFont(c, font);
    else FitDialogFont();
}

}  // namespace nivora::ui
