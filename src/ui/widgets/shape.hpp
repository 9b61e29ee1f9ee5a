// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

#include "ui/widgets/canvas_painted.hpp"

namespace velisca::ui {

// A filled rectangle with a one-pixel outline: the tracks and the divider of the board.
class Shape : public QWidget, public CanvasPainted {
public:
    Shape(QWidget* parent, QColor fill, QColor outline);

    void paintOnCanvas(QPainter& painter) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor outline_;
};

}  // namespace velisca::ui
