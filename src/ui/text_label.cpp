/*
 * Paints plain labels from a pixmap kept between repaints. paintEvent() compares the present Look
 * with that of the last drawing and calls draw() only when they differ, so a new input to draw()
 * has to go into Look as well.
 */
#include "ui/text_label.hpp"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

namespace velisca::ui {

TextLabel::TextLabel(QWidget* parent, const QString& text) : QLabel(text, parent) {}

bool TextLabel::drawnAsPlainText() const
{
    // AutoText counts as plain only while the text does not look like markup, so the answer can
    // change with the text.
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    return plain && !wordWrap() && frameWidth() == 0 && margin() == 0 && indent() < 0 && !buddy() &&
           pixmap().isNull() && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
}

TextLabel::Look TextLabel::look() const
{
    return {text(),
            size(),
            devicePixelRatioF(),
            palette().cacheKey(),
            font(),
            isEnabled(),
            int(alignment()),
            int(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight),
            int(foregroundRole())};
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    if (!drawnAsPlainText()) {
        QLabel::paintEvent(event);
        return;
    }
    const Look now = look();
    if (now.size.isEmpty()) return;
    if (drawn_.isNull() || now != drawnLook_) draw(now);
    QPainter(this).drawPixmap(0, 0, drawn_);
}

// The text as a plain label draws it: in its contents, aligned for its own direction.
void TextLabel::draw(const Look& look)
{
    // In device pixels: 100 by 20 at a ratio of 1.5 makes 150 by 30. Setting the ratio lets the
    // painter go on in label coordinates.
    drawn_ = QPixmap(look.size * look.ratio);
    drawn_.setDevicePixelRatio(look.ratio);
    drawn_.fill(Qt::transparent);
    QPainter painter(&drawn_);
    painter.setFont(font());
    const auto direction = Qt::LayoutDirection(look.direction);
    // Left alignment means the leading side, so it becomes right for a right-to-left text.
    const int flags = QStyle::visualAlignment(direction, alignment()) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text(), foregroundRole());
    drawnLook_ = look;
}

}  // namespace velisca::ui
