// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

namespace velisca::ui {

// One of the game's pictures, drawn over a transparent background and scaled to fit its box
// keeping its proportions.
class Picture : public QWidget {
public:
    Picture(QWidget* parent, const QString& art);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer renderer_;
    // The art drawn at the picture's size and the screen's scale, drawn again when either
    // changes. The vehicles pass over the pictures and the figures on them change every day:
    // rendering the SVG at each of those repaints made a day of automatic play cost 19.3 million
    // instructions instead of 5.7 million.
    QPixmap drawn_;
};

}  // namespace velisca::ui
