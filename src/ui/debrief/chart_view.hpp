// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>

namespace velisca::ui {

// A chart of the "Andamento" window. The wheel zooms the days in and out around the pointer,
// dragging with the left button zooms into the days marked, the arrow keys pan, and a right
// click or Home shows the whole run again.
class ChartView final : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QChart* chart, QWidget* parent = nullptr);

signals:
    // The player asked for the whole run again.
    void wholeRunAsked();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace velisca::ui
