// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/text_label.hpp"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include "ui/widgets/figure_glyphs.hpp"

namespace velisca::ui {

// Paints a label's text from a kept image, redrawing the image only when something the text
// depends on has changed. Both ways of painting, as a widget and on a canvas, pass labels that are
// more than plain text on to QLabel and send the others through drawText, which copies the image
// or has draw renew it first. A text of figures is composed from ready glyphs where it can be, and
// any other text goes through the style.
TextLabel::TextLabel(QWidget* parent, const QString& text) : QLabel(text, parent) {}

bool TextLabel::drawnAsPlainText() const
{
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    // A negative indent is QLabel's default and comes to none without a frame. A buddy is ruled
    // out because it turns an ampersand in the text into a shortcut mark.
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
    QPainter painter(this);
    drawText(painter);
}

// As Qt paints the label: its background, when it fills one, then its text.
void TextLabel::paintOnCanvas(QPainter& painter)
{
    if (!drawnAsPlainText()) {
        painter.save();
        // Empty flags keep render from adding the window background and the children, as it does
        // by default.
        render(&painter, QPoint(), QRegion(), RenderFlags());
        painter.restore();
        return;
    }
    // paintEvent needs no such step, as Qt fills the background before it.
    if (autoFillBackground()) painter.fillRect(rect(), palette().brush(backgroundRole()));
    drawText(painter);
}

void TextLabel::changeEvent(QEvent* event)
{
    // The quick test in drawText compares neither font nor direction, so any change event sends
    // the next paint to the full comparison of looks.
    fontKept_ = false;
    QLabel::changeEvent(event);
}

void TextLabel::drawText(QPainter& painter)
{
    if (fontKept_ && !drawn_.isNull() && text() == drawnLook_.text && size() == drawnLook_.size &&
        palette().cacheKey() == drawnLook_.palette && int(alignment()) == drawnLook_.alignment &&
        int(foregroundRole()) == drawnLook_.role && isEnabled() == drawnLook_.enabled &&
        devicePixelRatioF() == drawnLook_.ratio) {
        painter.drawImage(0, 0, drawn_);
        return;
    }
    const Look now = look();
    // An empty label has no pixels to hold an image.
    if (now.size.isEmpty()) return;
    if (drawn_.isNull() || now != drawnLook_) draw(now);
    painter.drawImage(0, 0, drawn_);
}

// The text as a plain label draws it: in its contents, aligned for its own direction. A figure is
// drawn from its glyphs, composed from the glyphs drawn before where it can be.
void TextLabel::draw(const Look& look)
{
    if (drawn_.size() != look.size * look.ratio || drawn_.devicePixelRatio() != look.ratio) {
        drawn_ = QImage(look.size * look.ratio, QImage::Format_ARGB32_Premultiplied);
        drawn_.setDevicePixelRatio(look.ratio);
    }
    drawn_.fill(Qt::transparent);
    drawnLook_ = look;
    fontKept_ = true;
    QStyleOption option;
    option.initFrom(this);
    const std::optional<QPointF> start = figureStart(look);
    const QBrush pen = option.palette.brush(foregroundRole());
    // compose takes a single colour, so a gradient or patterned brush goes to the painter. A start
    // also means that figureGlyphs has filled figures_.
    if (start && pen.style() == Qt::SolidPattern &&
        figures_->compose(drawn_, start->x(), start->y(), look.text, pen.color().rgba(), drawn_.rect(), drawn_.rect()))
        return;
    QPainter painter(&drawn_);
    painter.setFont(font());
    if (start) {
        painter.setPen(QPen(pen, painter.pen().widthF()));
        figures_->draw(painter, start->x(), start->y(), look.text);
        return;
    }
    const auto direction = Qt::LayoutDirection(look.direction);
    const int flags = QStyle::visualAlignment(direction, alignment()) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text(), foregroundRole());
}

// Where a figure's glyphs start (the left end of its baseline) as the text layout would draw it,
// in a single line aligned in the contents as a label aligns its text; none for any other text.
std::optional<QPointF> TextLabel::figureStart(const Look& look)
{
    if (look.ratio != 1.0 || look.direction != Qt::LeftToRight || !FigureGlyphs::covers(look.text)) return {};
    const FigureGlyphs* glyphs = figureGlyphs();
    if (!glyphs) return {};
    const QRect box = contentsRect();
    const qreal width = glyphs->advance(look.text);
    const qreal height = glyphs->ascent() + glyphs->descent();
    const Qt::Alignment aligned = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    qreal x = box.x();
    if (aligned & Qt::AlignRight)
        x += box.width() - width;
    else if (aligned & Qt::AlignHCenter)
        x += (box.width() - width) / 2;
    qreal y = box.y();
    if (aligned & Qt::AlignBottom)
        y += box.height() - height;
    else if (aligned & Qt::AlignVCenter)
        y += (box.height() - height) / 2;
    // In a box at 0, 0 of 40 by 20, a centred figure 25 wide with ascent 9 and descent 3 starts at
    // x 7.5; its top is at 4, so its baseline is at 13.
    return QPointF(x, y + glyphs->ascent());
}

const FigureGlyphs* TextLabel::figureGlyphs()
{
    // The font kept beside the glyphs tells when they are stale.
    if (!figures_ || figuresFont_ != font()) {
        figuresFont_ = font();
        figures_ = FigureGlyphs::of(figuresFont_);
    }
    return figures_.get();
}

}  // namespace velisca::ui
