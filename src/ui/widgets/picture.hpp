// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

#include "ui/widgets/canvas_painted.hpp"

namespace velisca::ui {

// One of the game's pictures, drawn over a transparent background and scaled to fit its box
// keeping its proportions. The drawn art is kept, so that the vehicles moving over a picture
// and the values changing on it every day cost a copy of the art, not a new drawing.
class Picture : public QWidget, public CanvasPainted {
public:
    Picture(QWidget* parent, const QString& art);

    void paintOnCanvas(QPainter& painter) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(QSize pixels, qreal ratio);

    QSvgRenderer renderer_;
    QPixmap drawn_;  // the art at the picture's size; drawn again when the size changes
};

}  // namespace velisca::ui
