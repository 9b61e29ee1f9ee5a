// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/chart_legend.hpp"

#include <QAbstractSeries>
#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <QScatterSeries>
#include <QXYSeries>
#include <cmath>

namespace velisca::ui {

namespace {

// Lays the names out from the top left, one after the other, a new line where the next name
// would not fit; tells each name's place to draw, and gives the height used.
template <typename Place>
double layOut(const QChart& chart, const QFont& font, const QPaintDevice* device, double width, Place place)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // The spacing follows the type: a font 20 high gives lines of 25, strokes of 36 and gaps of
    // 16.
    const double line = std::ceil(metrics.height() * 1.25);
    const double stroke = std::ceil(metrics.height() * 1.8);
    const double gap = std::ceil(metrics.height() * 0.8);
    double x = 0;
    double y = 0;
    bool any = false;
    for (QAbstractSeries* series : chart.series()) {
        if (!series->isVisible()) continue;  // a line the run has none of
        const double text = metrics.horizontalAdvance(series->name());
        const double needed = stroke + gap / 2 + text;
        // The test on x lets a name wider than the whole width stay on a line of its own instead
        // of leaving an empty one above it. With a font 20 high, width 200 and names 60 wide, each
        // needs 104: the second would start at 120 and end at 224, so it moves down to y 25.
        if (x > 0 && x + needed > width) {
            x = 0;
            y += line;
        }
        place(*series, QRectF(x, y, stroke, line), QRectF(x + stroke + gap / 2, y, text + 1, line));
        x += needed + gap;
        any = true;
    }
    // y is the top of the last line, so its height is added. With no visible series the legend
    // takes no height at all.
    return any ? y + line : 0;
}

void paintSymbol(QPainter& painter, const QAbstractSeries& series, const QRectF& box)
{
    painter.save();
    const QPointF middle = box.center();
    // QScatterSeries is itself a QXYSeries, so it has to be tried first, or marks would be drawn
    // as strokes.
    if (const auto* marks = qobject_cast<const QScatterSeries*>(&series)) {
        // The mark keeps its size on the chart unless the line is too low for it: on a line of 25,
        // a marker of 10 gets a radius of 5, and one of 20 is held to 7.5.
        const double r = std::min(box.height() * 0.3, marks->markerSize() / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(marks->color());
        if (marks->markerShape() == QScatterSeries::MarkerShapeTriangle)
            painter.drawPolygon(
                QPolygonF({middle + QPointF(0, -r), middle + QPointF(r, r * 0.8), middle + QPointF(-r, r * 0.8)}));
        else
            painter.drawEllipse(middle, r, r);
    } else if (const auto* line = qobject_cast<const QXYSeries*>(&series)) {
        // A level stroke drawn crisp, in the line's own colour.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(line->pen());
        painter.drawLine(QPointF(box.left(), middle.y()), QPointF(box.right(), middle.y()));
    }
    painter.restore();
}

}  // namespace

// Runs the same layout as paintLegend but draws nothing, so the two agree as long as the font, the
// width and the device's resolution are the same.
double legendHeight(const QChart& chart, const QFont& font, const QPaintDevice* device, double width)
{
    return layOut(chart, font, device, width, [](const QAbstractSeries&, const QRectF&, const QRectF&) {});
}

// Only the area's corner and width steer the layout; names that need more height run on below it,
// so the caller should reserve legendHeight first.
void paintLegend(QPainter& painter, const QChart& chart, const QFont& font, const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.translate(area.topLeft());
    layOut(chart, font, painter.device(), area.width(),
           [&](const QAbstractSeries& series, const QRectF& symbol, const QRectF& text) {
               paintSymbol(painter, series, symbol);
               painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, series.name());
           });
    painter.restore();
}

ChartLegend::ChartLegend(const QChart& chart, QWidget* parent) : QWidget(parent), chart_(chart)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag the layout would not ask heightForWidth, and a narrow window would cut off
    // the wrapped lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Only series already in the chart at this moment are followed. A name or visibility change
    // can add or remove a line, hence the new geometry as well as the repaint.
    for (QAbstractSeries* series : chart.series())
        for (auto changed : {&QAbstractSeries::nameChanged, &QAbstractSeries::visibleChanged})
            connect(series, changed, this, [this] {
                updateGeometry();
                update();
            });
}

int ChartLegend::heightForWidth(int width) const
{
    // The 8 is the left margin of paintEvent and must stay equal to it, so that measuring and
    // painting wrap alike: a widget 300 wide lays out in 292 both times. The 4 covers the 2 left
    // above the names and 2 below.
    return int(std::ceil(legendHeight(chart_, font(), this, width - 8))) + 4;
}

QSize ChartLegend::sizeHint() const { return {300, heightForWidth(300)}; }

QSize ChartLegend::minimumSizeHint() const { return {100, heightForWidth(300)}; }

void ChartLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    paintLegend(painter, chart_, font(), QRectF(rect()).adjusted(8, 2, 0, 0));
}

}  // namespace velisca::ui
