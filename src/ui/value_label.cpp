/*
 * Fits the label to each new text, then, if the right edge is kept, moves it: edge 200 and width
 * 30 put its left at 170.
 */
#include "ui/value_label.hpp"

namespace velisca::ui {

ValueLabel::ValueLabel(QWidget* parent, QPoint at, Edge kept) : TextLabel(parent), kept_(kept), rightEdge_(at.x())
{
    move(at);
    if (kept_ == Edge::right) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ValueLabel::showText(const QString& text)
{
    setText(text);
    adjustSize();
    if (kept_ == Edge::right) move(rightEdge_ - width(), y());
}

}  // namespace velisca::ui
