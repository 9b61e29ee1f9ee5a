// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

namespace velisca::ui {

// A filled rectangle with a one-pixel outline: the tracks and the divider of the board. It
// covers its whole place, so Qt paints nothing under it.
class Shape : public QWidget {
public:
    Shape(QWidget* parent, QColor fill, QColor outline);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor outline_;
};

}  // namespace velisca::ui
