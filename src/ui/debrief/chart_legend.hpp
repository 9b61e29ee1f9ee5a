// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QChart;
class QFont;
class QPainter;
class QPaintDevice;
class QRectF;

namespace velisca::ui {

// A chart's legend with every name whole, on as many lines as the width asks: each name beside
// a stroke of its line, in its colour, dashes and width, or beside its mark. The same in the
// window, in a picture and on the report's page.
// The font is measured as the device draws it (a page, a picture, a screen).
double legendHeight(const QChart& chart, const QFont& font, const QPaintDevice* device, double width);
void paintLegend(QPainter& painter, const QChart& chart, const QFont& font, const QRectF& area);

// The legend under a chart of the window.
class ChartLegend final : public QWidget {
    Q_OBJECT
public:
    ChartLegend(const QChart& chart, QWidget* parent);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QChart& chart_;
};

}  // namespace velisca::ui
