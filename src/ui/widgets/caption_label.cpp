// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/caption_label.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace velisca::ui {

CaptionLabel::CaptionLabel(QWidget* parent, const QString& text) : QLabel(text, parent)
{
    laidOut_.setTextFormat(Qt::PlainText);
}

// Where QLabel would draw the text: aligned in the contents, the line's height centred.
void CaptionLabel::paintEvent(QPaintEvent* event)
{
    if (wordWrap() || textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))) {
        QLabel::paintEvent(event);
        return;
    }
    if (laidOut_.text() != text() || laidOutFont_ != font()) {
        laidOut_.setText(text());
        laidOutFont_ = font();
        laidOut_.prepare(QTransform(), laidOutFont_);
    }
    const QRectF box = contentsRect();
    // The line's own height, without the leading the static text adds below it.
    const QFontMetricsF metrics(laidOutFont_);
    const QSizeF size(laidOut_.size().width(), metrics.ascent() + metrics.descent());
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal x = box.x(), y = box.y();
    if (aligned & Qt::AlignRight)
        x += box.width() - size.width();
    else if (aligned & Qt::AlignHCenter)
        x += (box.width() - size.width()) / 2;
    if (aligned & Qt::AlignBottom)
        y += box.height() - size.height();
    else if (aligned & Qt::AlignVCenter)
        y += (box.height() - size.height()) / 2;
    QPainter painter(this);
    painter.setFont(laidOutFont_);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawStaticText(QPointF(x, y), laidOut_);
}

}  // namespace velisca::ui
