#pragma once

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
};

}  // namespace velisca::ui
