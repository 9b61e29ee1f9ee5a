// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/shape.hpp"

#include <QPainter>

namespace velisca::ui {

// Fills the whole rectangle with the outline colour, then the inside with the fill.
Shape::Shape(QWidget* parent, QColor fill, QColor outline) : QWidget(parent), fill_(fill), outline_(outline)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), outline_);
    // Up to 2 pixels wide or high there is no inside left to fill.
    if (width() > 2 && height() > 2) painter.fillRect(rect().adjusted(1, 1, -1, -1), fill_);
}

}  // namespace velisca::ui
