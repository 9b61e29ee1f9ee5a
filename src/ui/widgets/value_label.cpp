// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/value_label.hpp"

namespace velisca::ui {

// Keeps a label fitted to its text with one edge in place: with the right edge at 100, a 30-wide
// text starts at 70.
ValueLabel::ValueLabel(QWidget* parent, QPoint at, Edge kept) : CaptionLabel(parent), kept_(kept), rightEdge_(at.x())
{
    move(at);
    if (kept_ == Edge::right) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ValueLabel::showText(const QString& text)
{
    setText(text);
    adjustSize();
    // Uses the new width, so it must follow adjustSize.
    if (kept_ == Edge::right) move(rightEdge_ - width(), y());
}

}  // namespace velisca::ui
