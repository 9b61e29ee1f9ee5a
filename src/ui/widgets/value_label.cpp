// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/value_label.hpp"

#include <QtMath>

#include "ui/widgets/board_canvas.hpp"
#include "ui/widgets/figure_glyphs.hpp"

namespace velisca::ui {

ValueLabel::ValueLabel(QWidget* parent, QPoint at, Edge kept) : TextLabel(parent), kept_(kept), rightEdge_(at.x())
{
    move(at);
    if (kept_ == Edge::right) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ValueLabel::showText(const QString& text)
{
    setText(text);
    // A figure fits the width of its glyphs and the height of its font, as the label's own size
    // for its text would be, without laying the text out.
    const FigureGlyphs* glyphs = fitsFigure(text) ? figureGlyphs() : nullptr;
    if (glyphs) {
        ensurePolished();
        resize(qCeil(glyphs->width(text)), fontMetrics().height());
    } else {
        adjustSize();
    }
    if (kept_ == Edge::right) move(rightEdge_ - width(), y());
    if (!updatesEnabled()) repaintInPlace(*this);
}

bool ValueLabel::fitsFigure(const QString& text) const
{
    return FigureGlyphs::covers(text) && drawnAsPlainText() && layoutDirection() == Qt::LeftToRight &&
           contentsMargins().isNull() && minimumSize().isNull() &&
           maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace velisca::ui
