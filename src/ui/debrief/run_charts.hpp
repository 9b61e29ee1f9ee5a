// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QColor>
#include <QRectF>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/debrief/chart_figures.hpp"
#include "ui/debrief/thinned_line.hpp"

class QChart;
class QGraphicsScene;
class QPainter;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class QXYSeries;

namespace velisca {
class DayBook;
}

namespace velisca::ui {

// The four charts of a run, drawn from its day books: the stocks of the six nodes with a mark
// on every dispatch and arrival and the pieces in transit; the cumulative profit of the player
// and of the advisor's twin and the gap between them; the pieces lost per shop per day; and
// the cumulative revenue and costs. Each new day is appended to the lines already drawn; a
// long run is thinned for drawing (ThinnedLine), never in the books.
class RunCharts {
public:
    RunCharts();
    ~RunCharts();
    RunCharts(const RunCharts&) = delete;
    RunCharts& operator=(const RunCharts&) = delete;

    // In the order they are laid out: stocks, profit, losses, accounts.
    const std::array<QChart*, 4>& charts() const { return charts_; }

    // Brings the charts up to the books: the days recorded since the last call are added.
    // advisor is the twin's book, null before there is one.
    void follow(const DayBook& player, const DayBook* advisor);
    // A new run: every line starts again.
    void restart();
    // The axes of every chart not zoomed into span the whole run.
    void fitAxes();
    // The whole run again on the charts no longer zoomed into.
    void showWholeRun();

    // Draws the four charts into area, two by two, each laid out at chartSize (in pixels) and
    // scaled to its cell: a picture, a page. Charts shown in a window keep their size there.
    void paint(QPainter& painter, const QRectF& area, const QSizeF& chartSize);

    // The days drawn so far.
    std::size_t days() const { return days_; }

private:
    struct Line {
        QXYSeries* series = nullptr;
        std::size_t chart = 0;
        ThinnedLine data;
        ThinnedLine detail;  // the days of a chart zoomed into
        std::uint64_t drawnGeneration = ~std::uint64_t(0);
        std::size_t openBucket = 0;
        std::vector<ChartPoint> openPoints;  // as drawn
    };
    struct Marks {
        Marks(QScatterSeries* s, ThinnedMarks d) : series(s), data(std::move(d)) {}
        QScatterSeries* series;
        ThinnedMarks data;
        std::uint64_t drawnGeneration = ~std::uint64_t(0);
        ThinnedMarks detail{1};
    };
    struct AxisSpan {
        double from = 0;
        double to = 0;
        double interval = 0;
        bool operator==(const AxisSpan&) const = default;
    };
    struct Axes {
        QChart* chart;
        QValueAxis* x;
        QValueAxis* y;
        std::vector<Line*> lines;
        AxisSpan xSpan;
        AxisSpan ySpan;
        // A second figures' axis on the right, for a line of another scale.
        QValueAxis* y2 = nullptr;
        std::vector<Line*> lines2;
        AxisSpan y2Span;
    };
    static AxisSpan niceSpan(double low, double high);
    static void show(QValueAxis& axis, AxisSpan& shown, const AxisSpan& wanted);
    static void fitFigures(QValueAxis& axis, AxisSpan& shown, const std::vector<Line*>& lines);

    Line& addLine(std::size_t chart, const QString& name, const QColor& colour, Qt::PenStyle style = Qt::SolidLine,
                  bool rightAxis = false);
    Marks& addMarks(std::size_t chart, const QString& name, const QColor& colour, int shape);
    // Adds a day to the lines of the whole run, or to the detail of one chart's lines.
    void addDay(const ChartDay& day, int detailOf = -1);
    // A chart zoomed into draws the days it shows, thinned afresh from the books.
    void showDetail(std::size_t chart);
    void draw(Line& line);
    void draw(Marks& marks);
    void drawAll();

    std::array<QChart*, 4> charts_{};
    std::array<std::unique_ptr<QGraphicsScene>, 4> ownScenes_;  // for charts no window shows
    std::array<Axes, 4> axes_{};
    std::vector<std::unique_ptr<Line>> lines_;
    std::vector<std::unique_ptr<Marks>> marks_;
    std::array<Line*, 6> stock_{};
    Line* transit_ = nullptr;
    Marks* dispatches_ = nullptr;
    Marks* arrivals_ = nullptr;
    Line* profit_ = nullptr;
    Line* advisorProfit_ = nullptr;
    Line* gap_ = nullptr;
    std::array<Line*, 5> lost_{};
    std::array<Line*, 4> money_{};
    std::size_t days_ = 0;
    double lastDay_ = 0;
    const DayBook* player_ = nullptr;
    const DayBook* advisor_ = nullptr;
    std::array<bool, 4> detailPending_{};
};

}  // namespace velisca::ui
