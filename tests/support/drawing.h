#pragma once
// What a window test needs to see how a control is drawn: the room a text
// box gives its text, where a group box puts its caption and its frame,
// where a scroll bar draws its handle, and how well two colours contrast.

#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <cmath>

namespace qov::test {

namespace detail {
// The controls fill their style options in protected members; naming them
// through a derived class reaches them on any instance.
struct LineEditOption : QLineEdit {
    using QLineEdit::initStyleOption;
};
struct GroupBoxOption : QGroupBox {
    using QGroupBox::initStyleOption;
};
struct ScrollBarOption : QScrollBar {
    using QScrollBar::initStyleOption;
};
}  // namespace detail

// The width a one-line box shows its text in: its contents less the text
// margins and the two pixels the box keeps free on either side.
inline int textRoom(const QLineEdit &box)
{
    QStyleOptionFrame option;
    (box.*&detail::LineEditOption::initStyleOption)(&option);
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    constexpr int kSideMargin = 2;
    return contents.marginsRemoved(box.textMargins()).width() - 2 * kSideMargin;
}

// True when the box shows its whole text.
inline bool showsWholeText(const QLineEdit &box)
{
    return box.fontMetrics().horizontalAdvance(box.text()) <= textRoom(box);
}

// A part of a group box (caption, frame, contents) in its own coordinates.
inline QRect groupBoxPart(const QGroupBox &box, QStyle::SubControl part)
{
    QStyleOptionGroupBox option;
    (box.*&detail::GroupBoxOption::initStyleOption)(&option);
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, part, &box);
}

// Empty when the group box draws its caption inside its own frame and clear
// of every control it shows; else what is wrong.
inline QString captionFault(QGroupBox &box)
{
    const QRect caption = groupBoxPart(box, QStyle::SC_GroupBoxLabel);
    const QRect frame = groupBoxPart(box, QStyle::SC_GroupBoxFrame);
    auto text = [](const QRect &r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (caption.isEmpty())
        return QStringLiteral("no caption");
    if (!frame.contains(caption))
        return QStringLiteral("caption %1 outside the frame %2").arg(text(caption), text(frame));
    for (const QWidget *control : box.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control->isVisible() && control->geometry().intersects(caption))
            return QStringLiteral("caption %1 meets %2 %3").arg(text(caption), control->objectName(),
                                                               text(control->geometry()));
    // Some styles count the caption's line to the frame but draw the
    // frame's line below the caption: the left edge, as drawn, must run
    // beside the caption as it does further down.
    const QImage drawn = box.grab().toImage();
    const QColor background = box.palette().color(QPalette::Window);
    const int middle = box.height() / 2;
    int edgeX = 0;
    while (edgeX < 8 && drawn.pixelColor(edgeX, middle) == background)
        ++edgeX;
    const QColor edge = drawn.pixelColor(edgeX, middle);
    const QColor besideCaption = drawn.pixelColor(edgeX, caption.center().y());
    if (edge == background || besideCaption != edge || caption.left() <= edgeX)
        return QStringLiteral("the frame's edge %1 at x %2 does not run beside the caption (%3 there)")
            .arg(edge.name())
            .arg(edgeX)
            .arg(besideCaption.name());
    return {};
}

// A part of a scroll bar (handle, groove) in its own coordinates.
inline QRect scrollBarPart(const QScrollBar &bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    (bar.*&detail::ScrollBarOption::initStyleOption)(&option);
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// The contrast ratio of two colours as screen-reading guides count it:
// 1 for equal colours, 21 for black on white.
inline double contrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace qov::test
