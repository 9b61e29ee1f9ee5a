// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/chart_view.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace velisca::ui {

ChartView::ChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::HorizontalRubberBand);
    // Strong focus lets the view take the keyboard by click or Tab, which keyPressEvent depends
    // on.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(300, 220);
    setBackgroundBrush(Qt::white);
    setFrameShape(QFrame::NoFrame);
    chart->setBackgroundRoundness(0);
}

void ChartView::wheelEvent(QWheelEvent* event)
{
    // Only the sign is used, so each event zooms by one fixed factor however far the wheel turned.
    // A purely sideways scroll gives 0 and does nothing.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    const double factor = steps > 0 ? 1.25 : 0.8;
    const QRectF area = chart()->plotArea();
    const double x = std::clamp(event->position().x(), area.left(), area.right());
    // Zoom along the days only, keeping the day under the pointer where it is.
    QRectF zoomed = area;
    zoomed.setWidth(area.width() / factor);
    // The pointer keeps its share of the width. With the plot from 100 to 600, the pointer at 200
    // and factor 1.25, the new width is 400 and the left edge 120, so 80 of 400 is still one
    // fifth. A factor of 0.8 makes the rectangle wider than the plot, which zooms out.
    zoomed.moveLeft(x - (x - area.left()) / factor);
    chart()->zoomIn(zoomed);
    event->accept();
}

void ChartView::keyPressEvent(QKeyEvent* event)
{
    // A tenth of the visible width, so a key press moves fewer days the closer the zoom.
    const double step = chart()->plotArea().width() / 10;
    switch (event->key()) {
    case Qt::Key_Left: chart()->scroll(-step, 0); break;
    case Qt::Key_Right: chart()->scroll(step, 0); break;
    // Unlike the wheel, this zooms about the centre and on both axes. The factors 1.25 and 0.8
    // undo each other.
    case Qt::Key_Plus: chart()->zoom(1.25); break;
    case Qt::Key_Minus: chart()->zoom(0.8); break;
    case Qt::Key_Home:
        chart()->zoomReset();
        emit wholeRunAsked();
        break;
    default: QChartView::keyPressEvent(event); return;
    }
    event->accept();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    // The rubber band's own right click zooms out one step; the whole run is what is wanted.
    if (event->button() == Qt::RightButton) {
        chart()->zoomReset();
        emit wholeRunAsked();
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

}  // namespace velisca::ui
