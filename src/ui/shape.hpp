#pragma once

#include <QColor>
#include <QWidget>

namespace velisca::ui {

// A filled rectangle with a one-pixel outline: the tracks and the divider of the board.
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
