// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/debrief/chart_figures.hpp"
#include "ui/debrief/thinned_line.hpp"

class QChart;
class QFont;
class QGraphicsScene;
class QPainter;
class QScatterSeries;
class QValueAxis;
class QXYSeries;

namespace velisca {
class DayBook;
}

namespace velisca::ui {

// The charts of a run, drawn from its day books, each on scales of its own: the shops' stocks
// and the warehouses' (with the pieces in transit), each with a mark on every dispatch and
// arrival; the cumulative profit of the player and of the advisor's twin and the advantage of
// the one ahead; the sales lost per shop and the pieces lost on the road, day by day; revenue
// and purchases; order and holding costs. Each new day is appended to the lines already drawn;
// a long run is thinned for drawing (ThinnedLine), never in the books.
class RunCharts {
public:
    // In the order they are laid out, three to a row.
    enum Chart : std::size_t { shopStocks, warehouseStocks, profit, losses, revenue, costs };
    static constexpr std::size_t chartCount = 6;
    static constexpr std::size_t columns = 3;

    RunCharts();
    ~RunCharts();
    RunCharts(const RunCharts&) = delete;
    RunCharts& operator=(const RunCharts&) = delete;

    const std::array<QChart*, chartCount>& charts() const { return charts_; }
    // The chart's name among the window's controls ("graficoProfitto") and as a screen reader says it.
    static QString objectName(std::size_t chart);
    static QString spokenName(std::size_t chart);

    // Brings the charts up to the books: the days recorded since the last call are added.
    // advisor is the twin's book, null before there is one.
    void follow(const DayBook& player, const DayBook* advisor);
    // The best plans' runs on the profit chart, or none: their lines hidden.
    void showPlans(const DayBook* best, const DayBook* withoutLosses);
    // A new run: every line starts again.
    void restart();
    // The axes of every chart not zoomed into span the whole run.
    void fitAxes();
    // The whole run again on the charts no longer zoomed into.
    void showWholeRun();

    // Draws the charts into area, three to a row, each laid out at chartSize (in pixels) with
    // its legend under it in legendFont, and scaled to its cell: a picture, a page. Charts shown
    // in a window keep their size there.
    void paint(QPainter& painter, const QRectF& area, const QSizeF& chartSize, const QFont& legendFont);
    // One of them into target.
    void paintOne(QPainter& painter, std::size_t chart, const QRectF& target, const QSizeF& chartSize,
                  const QFont& legendFont);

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
        double sign = 1;                     // drawn as the figures (1) or their opposite (-1)
    };
    struct Marks {
        Marks(QScatterSeries* s, std::size_t c, std::size_t lanes) : series(s), chart(c), data(lanes), detail(lanes) {}
        QScatterSeries* series;
        std::size_t chart;
        ThinnedMarks data;
        ThinnedMarks detail;
        std::uint64_t drawnGeneration = ~std::uint64_t(0);
    };
    struct AxisSpan {
        double from = 0;
        double to = 0;
        double interval = 0;
        bool operator==(const AxisSpan&) const = default;
    };
    struct Axes {
        QChart* chart = nullptr;
        QValueAxis* x = nullptr;
        QValueAxis* y = nullptr;
        std::vector<Line*> lines;
        AxisSpan xSpan;
        AxisSpan ySpan;
        // A second figures' axis on the right, for a line of another scale.
        QValueAxis* y2 = nullptr;
        std::vector<Line*> lines2;
        AxisSpan y2Span;
    };
    // The marks of one kind (dispatches, arrivals) on one chart, for a few of the nodes.
    struct NodeMarks {
        Marks* marks = nullptr;
        std::size_t firstNode = 0;  // in board order
        std::size_t nodes = 0;
    };
    struct Style {
        QColor colour;
        Qt::PenStyle pen;
        double width;
    };
    static double niceStep(double span);
    static AxisSpan niceSpan(double low, double high);
    static void show(QValueAxis& axis, AxisSpan& shown, const AxisSpan& wanted);
    static void fitFigures(QValueAxis& axis, AxisSpan& shown, const std::vector<Line*>& lines);

    void addRightAxis(std::size_t chart, const QString& title);
    void followZoom(std::size_t chart);
    Line& addLine(std::size_t chart, const QString& name, const Style& style, bool rightAxis = false);
    Marks& addMarks(std::size_t chart, const QString& name, const QColor& colour, int shape, std::size_t lanes);
    void addNodeMarks(std::size_t chart, std::size_t firstNode, std::size_t nodes);
    // Adds a day to the lines of the whole run, or to the detail of one chart's lines.
    void addDay(const ChartDay& day, int detailOf = -1);
    // The profits of a best plan's run, of its days first to last (row i is day i + 1).
    void addProfits(Line& line, const DayBook& book, std::size_t first, std::size_t last, bool detail);
    // The advantage is the advisor's while the twin's profit is not below the player's.
    void nameAdvantage();
    // A chart zoomed into draws the days it shows, thinned afresh from the books.
    void showDetail(std::size_t chart);
    void draw(Line& line);
    void draw(Marks& marks);
    void drawAll();

    std::array<QChart*, chartCount> charts_{};
    std::array<std::unique_ptr<QGraphicsScene>, chartCount> ownScenes_;  // for charts no window shows
    std::array<Axes, chartCount> axes_{};
    std::vector<std::unique_ptr<Line>> lines_;
    std::vector<std::unique_ptr<Marks>> marks_;
    std::vector<NodeMarks> dispatches_;
    std::vector<NodeMarks> arrivals_;
    std::array<Line*, 6> stock_{};
    Line* transit_ = nullptr;
    Line* profit_ = nullptr;
    Line* advisorProfit_ = nullptr;
    Line* advantage_ = nullptr;
    Line* bestProfit_ = nullptr;
    Line* withoutLossesProfit_ = nullptr;
    double lastAdvantage_ = 0;  // the advisor's profit less the player's, on the last day of both
    std::array<Line*, 4> lostSales_{};
    Line* lostOnRoad_ = nullptr;
    std::array<Line*, 4> money_{};
    std::size_t days_ = 0;
    double lastDay_ = 0;
    const DayBook* player_ = nullptr;
    const DayBook* advisor_ = nullptr;
    const DayBook* best_ = nullptr;
    const DayBook* withoutLosses_ = nullptr;
    std::array<bool, chartCount> detailPending_{};
};

}  // namespace velisca::ui
