// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/run_charts.hpp"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "model/day_book.hpp"
#include "ui/debrief/chart_figures.hpp"

namespace velisca::ui {

namespace {

enum ChartIndex : std::size_t { stocksChart, profitChart, lossesChart, accountsChart };

struct NodeLine {
    const char* name;
    const char* colour;
};

// Board order, as readChartDays gives the nodes: the warehouses first, then the shops.
const std::array<NodeLine, 6> nodeLines = {{
    {"Mag. A", "#E07000"},
    {"Mag. B", "#8A4B08"},
    {"Neg. 1", "#1F6FD1"},
    {"Neg. 2", "#2CA02C"},
    {"Neg. 3", "#9467BD"},
    {"Neg. 4", "#D62728"},
}};

const std::array<const char*, 4> shopColours = {"#1F6FD1", "#2CA02C", "#9467BD", "#D62728"};

QChart* newChart(const QString& title, const QString& yTitle, QValueAxis*& x, QValueAxis*& y)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont legend = chart->legend()->font();
    legend.setPointSizeF(legend.pointSizeF() * 0.9);
    chart->legend()->setFont(legend);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    x = new QValueAxis;
    x->setTitleText(QStringLiteral("Giorno (giorni)"));
    x->setLabelFormat(QStringLiteral("%.0f"));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setRange(0, 10);
    y = new QValueAxis;
    y->setTitleText(yTitle);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setRange(0, 10);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return chart;
}

QList<QPointF> drawn(const std::vector<ChartPoint>& points)
{
    QList<QPointF> out;
    out.reserve(qsizetype(points.size()));
    for (const ChartPoint& p : points) out.append(QPointF(p.x, p.y));
    return out;
}

// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least value (> 0).
double niceCeiling(double value)
{
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= value * (1 - 1e-9)) return m * power;
    return 10 * power;
}

}  // namespace

// From 0 (or below, for a loss) to the largest figure, in about five round steps.
RunCharts::AxisSpan RunCharts::niceSpan(double low, double high)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    const double step = niceCeiling(std::max((high - low) / 5, 1.0));
    const double from = std::floor(low / step) * step;
    double to = std::ceil(high / step) * step;
    if (to - from < step) to = from + step;
    return {from, to, step};
}

namespace {

}  // namespace

RunCharts::RunCharts()
{
    charts_[stocksChart] = newChart(QStringLiteral("Scorte e merce in viaggio"), QStringLiteral("Pezzi (pezzi)"),
                                    axes_[stocksChart].x, axes_[stocksChart].y);
    charts_[profitChart] = newChart(QStringLiteral("Profitto cumulato: giocatore e consigliere"),
                                    QStringLiteral("Profitto (€)"), axes_[profitChart].x, axes_[profitChart].y);
    charts_[lossesChart] = newChart(QStringLiteral("Pezzi persi al giorno: vendite mancate e persi in viaggio"),
                                    QStringLiteral("Pezzi persi (pezzi)"), axes_[lossesChart].x, axes_[lossesChart].y);
    charts_[accountsChart] = newChart(QStringLiteral("Ricavi e costi cumulati"), QStringLiteral("Importo (€)"),
                                      axes_[accountsChart].x, axes_[accountsChart].y);
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        axes_[i].chart = charts_[i];
        // Zoomed into by the player: the days shown are drawn in detail, once the zoom settles.
        QObject::connect(axes_[i].x, &QValueAxis::rangeChanged, charts_[i], [this, i] {
            if (!charts_[i]->isZoomed() || detailPending_[i]) return;
            detailPending_[i] = true;
            QTimer::singleShot(0, charts_[i], [this, i] {
                detailPending_[i] = false;
                showDetail(i);
            });
        });
    }
    // Nine names: beside the chart rather than under it.
    charts_[stocksChart]->legend()->setAlignment(Qt::AlignRight);
    axes_[profitChart].y->setLabelFormat(QStringLiteral("%.2f"));
    axes_[accountsChart].y->setLabelFormat(QStringLiteral("%.2f"));

    for (std::size_t i = 0; i < nodeLines.size(); ++i)
        stock_[i] =
            &addLine(stocksChart, QString::fromLatin1(nodeLines[i].name), QColor(QLatin1String(nodeLines[i].colour)));
    // Pieces in transit run to several times a stock: they have their own axis on the right.
    auto* transitAxis = new QValueAxis;
    transitAxis->setTitleText(QStringLiteral("In viaggio (pezzi)"));
    transitAxis->setLabelFormat(QStringLiteral("%.0f"));
    transitAxis->setTickType(QValueAxis::TicksDynamic);
    transitAxis->setGridLineVisible(false);
    charts_[stocksChart]->addAxis(transitAxis, Qt::AlignRight);
    axes_[stocksChart].y2 = transitAxis;
    transit_ = &addLine(stocksChart, QStringLiteral("In viaggio"), QColor(0x55, 0x55, 0x55), Qt::DashLine, true);
    dispatches_ = &addMarks(stocksChart, QStringLiteral("Spedizione"), QColor(0x20, 0x20, 0x20),
                            QScatterSeries::MarkerShapeTriangle);
    arrivals_ =
        &addMarks(stocksChart, QStringLiteral("Arrivo"), QColor(0x00, 0x99, 0x66), QScatterSeries::MarkerShapeCircle);

    profit_ = &addLine(profitChart, QStringLiteral("Giocatore"), QColor(0x1F, 0x6F, 0xD1));
    advisorProfit_ = &addLine(profitChart, QStringLiteral("Consigliere"), QColor(0xE0, 0x70, 0x00));
    gap_ = &addLine(profitChart, QStringLiteral("Differenza (consigliere − giocatore)"), QColor(0x70, 0x70, 0x70),
                    Qt::DashLine);

    for (std::size_t k = 0; k < 4; ++k)
        lost_[k] = &addLine(lossesChart, QStringLiteral("Negozio %1").arg(k + 1), QColor(QLatin1String(shopColours[k])));
    lost_[4] =
        &addLine(lossesChart, QStringLiteral("Magazzini (persi in viaggio)"), QColor(0x8A, 0x4B, 0x08), Qt::DashLine);

    const std::array<std::pair<const char*, QColor>, 4> accounts = {{
        {"Ricavi", QColor(0x2C, 0xA0, 0x2C)},
        {"Acquisti", QColor(0xD6, 0x27, 0x28)},
        {"Costi d'ordine", QColor(0x1F, 0x6F, 0xD1)},
        {"Costi di mantenimento", QColor(0xE0, 0x70, 0x00)},
    }};
    for (std::size_t i = 0; i < accounts.size(); ++i)
        money_[i] = &addLine(accountsChart, QString::fromUtf8(accounts[i].first), accounts[i].second);
}

RunCharts::~RunCharts()
{
    for (QChart* chart : charts_)
        if (chart && !chart->scene()) delete chart;  // a chart view owns the charts it shows
}

RunCharts::Line& RunCharts::addLine(std::size_t chart, const QString& name, const QColor& colour, Qt::PenStyle style,
                                    bool rightAxis)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(1.0);
    pen.setStyle(style);
    series->setPen(pen);
    charts_[chart]->addSeries(series);
    series->attachAxis(axes_[chart].x);
    series->attachAxis(rightAxis ? axes_[chart].y2 : axes_[chart].y);
    lines_.push_back(std::make_unique<Line>());
    lines_.back()->series = series;
    lines_.back()->chart = chart;
    (rightAxis ? axes_[chart].lines2 : axes_[chart].lines).push_back(lines_.back().get());
    return *lines_.back();
}

RunCharts::Marks& RunCharts::addMarks(std::size_t chart, const QString& name, const QColor& colour, int shape)
{
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setMarkerShape(QScatterSeries::MarkerShape(shape));
    series->setMarkerSize(7);
    series->setColor(colour);
    series->setBorderColor(colour);
    charts_[chart]->addSeries(series);
    series->attachAxis(axes_[chart].x);
    series->attachAxis(axes_[chart].y);
    marks_.push_back(std::make_unique<Marks>(series, ThinnedMarks(nodeLines.size())));
    return *marks_.back();
}

void RunCharts::restart()
{
    for (auto& line : lines_) line->data.clear();
    for (auto& marks : marks_) marks->data.clear();
    days_ = 0;
    lastDay_ = 0;
    for (Axes& axes : axes_) axes.ySpan = axes.y2Span = {};
    drawAll();
}

void RunCharts::follow(const DayBook& player, const DayBook* advisor)
{
    if (player.size() < days_) restart();
    const std::size_t end = player.size();
    if (end == days_) return;

    player_ = &player;
    advisor_ = advisor;
    for (const ChartDay& d : readChartDays(player, advisor, days_, end)) addDay(d);
    days_ = end;
    drawAll();
}

void RunCharts::addDay(const ChartDay& d, int detailOf)
{
    const double day = d.day;
    const auto add = [&](Line& line, double y) {
        if (detailOf < 0)
            line.data.add(day, y);
        else if (line.chart == std::size_t(detailOf))
            line.detail.add(day, y);
    };
    const auto mark = [&](Marks& marks, std::size_t lane, double y) {
        if (detailOf < 0)
            marks.data.add(lane, day, y);
        else if (detailOf == int(stocksChart))
            marks.detail.add(lane, day, y);
    };
    if (detailOf < 0) lastDay_ = day;
    for (std::size_t i = 0; i < d.stock.size(); ++i) {
        if (!d.stock[i]) continue;
        add(*stock_[i], *d.stock[i]);
        if (d.dispatched[i]) mark(*dispatches_, i, *d.stock[i]);
        if (d.arrived[i]) mark(*arrivals_, i, *d.stock[i]);
    }
    add(*transit_, d.inTransit);
    if (d.profit) add(*profit_, *d.profit);
    if (d.advisorProfit) add(*advisorProfit_, *d.advisorProfit);
    if (d.profit && d.advisorProfit) add(*gap_, *d.advisorProfit - *d.profit);
    for (std::size_t k = 0; k < d.lost.size(); ++k) add(*lost_[k], d.lost[k]);
    for (std::size_t i = 0; i < d.accounts.size(); ++i)
        if (d.accounts[i]) add(*money_[i], *d.accounts[i]);
}

void RunCharts::showDetail(std::size_t chart)
{
    QChart* shown = charts_[chart];
    if (!player_ || !shown->isZoomed()) return;
    // The days on the axis, and the rows that hold them (row i is day i + 1).
    const double first = std::max(1.0, std::floor(axes_[chart].x->min()));
    const double last = std::min(double(days_), std::ceil(axes_[chart].x->max()));
    // For a span this wide the whole run's buckets are fine enough: drawn as they are.
    const bool wholeRunIsFineEnough = (last - first + 1) / double(defaultCapacity) >= double(transit_->data.stride());
    if (wholeRunIsFineEnough) {
        for (auto& line : lines_)
            if (line->chart == chart) {
                line->series->replace(drawn(line->data.points()));
                line->drawnGeneration = ~std::uint64_t(0);
            }
        if (chart == stocksChart)
            for (auto& marks : marks_) {
                marks->series->replace(drawn(marks->data.points()));
                marks->drawnGeneration = ~std::uint64_t(0);
            }
        return;
    }
    for (auto& line : lines_)
        if (line->chart == chart) line->detail = ThinnedLine(defaultCapacity, first);
    for (auto& marks : marks_) marks->detail = ThinnedMarks(nodeLines.size(), marksCapacity, first);
    if (last >= first)
        for (const ChartDay& d : readChartDays(*player_, advisor_, std::size_t(first) - 1, std::size_t(last)))
            addDay(d, int(chart));
    for (auto& line : lines_) {
        if (line->chart != chart) continue;
        line->series->replace(drawn(line->detail.points()));
        line->drawnGeneration = ~std::uint64_t(0);  // the whole run is drawn again after the zoom
    }
    if (chart == stocksChart)
        for (auto& marks : marks_) {
            marks->series->replace(drawn(marks->detail.points()));
            marks->drawnGeneration = ~std::uint64_t(0);
        }
}

void RunCharts::showWholeRun() { drawAll(); }

void RunCharts::paint(QPainter& painter, const QRectF& area, const QSizeF& chartSize)
{
    const QSizeF cell(area.width() / 2, area.height() / 2);
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        QChart* chart = charts_[i];
        if (!chart->scene()) {
            ownScenes_[i] = std::make_unique<QGraphicsScene>();
            ownScenes_[i]->addItem(chart);
        }
        const QSizeF shown = chart->size();
        chart->resize(chartSize);
        chart->layout()->activate();
        const QRectF target(area.topLeft() + QPointF(double(i % 2) * cell.width(), double(i / 2) * cell.height()), cell);
        chart->scene()->render(&painter, target, chart->sceneBoundingRect());
        chart->resize(shown);
        chart->layout()->activate();
    }
}

// QtCharts lays a whole line out again for every change it is told of, so each line is told
// once per catch-up: the new days appended, or, when the last bucket drawn has grown (a long
// run) or the buckets merged, the thinned line replaced.
void RunCharts::draw(Line& line)
{
    const ThinnedLine& data = line.data;
    std::vector<ChartPoint> open;
    data.appendPoints(line.openBucket, open, line.openBucket + 1);
    if (data.generation() == line.drawnGeneration && open == line.openPoints) {
        std::vector<ChartPoint> added;
        data.appendPoints(line.openBucket + 1, added);
        // A list appended is told point by point: more than one new point is one replacement.
        if (added.size() == 1)
            line.series->append(added[0].x, added[0].y);
        else if (!added.empty())
            line.series->replace(drawn(data.points()));
    } else {
        line.series->replace(drawn(data.points()));
    }
    line.drawnGeneration = data.generation();
    line.openBucket = data.buckets() ? data.buckets() - 1 : 0;
    line.openPoints.clear();
    data.appendPoints(line.openBucket, line.openPoints, line.openBucket + 1);
}

void RunCharts::draw(Marks& marks)
{
    if (marks.data.generation() != marks.drawnGeneration) {
        marks.data.takeNew();
        marks.series->replace(drawn(marks.data.points()));
        marks.drawnGeneration = marks.data.generation();
        return;
    }
    const std::vector<ChartPoint> added = marks.data.takeNew();
    if (!added.empty()) marks.series->append(drawn(added));
}

void RunCharts::drawAll()
{
    // A chart zoomed into keeps the detail it shows; the whole run is drawn when it zooms out.
    for (auto& line : lines_)
        if (!charts_[line->chart]->isZoomed()) draw(*line);
    for (auto& marks : marks_)
        if (!charts_[stocksChart]->isZoomed()) draw(*marks);
    fitAxes();
}

void RunCharts::fitAxes()
{
    for (Axes& axes : axes_) {
        // A chart the player has zoomed into keeps the part of the run being looked at.
        if (axes.chart->isZoomed()) continue;
        show(*axes.x, axes.xSpan, niceSpan(0, std::max(lastDay_, 10.0)));
        fitFigures(*axes.y, axes.ySpan, axes.lines);
        if (axes.y2) fitFigures(*axes.y2, axes.y2Span, axes.lines2);
    }
}

// The figures' axis only ever widens during a run: a new label set costs a whole layout.
void RunCharts::fitFigures(QValueAxis& axis, AxisSpan& shown, const std::vector<Line*>& lines)
{
    double low = 0;
    double high = 0;
    for (const Line* line : lines) {
        if (line->data.empty()) continue;
        low = std::min(low, line->data.minimum());
        high = std::max(high, line->data.maximum());
    }
    AxisSpan wanted = niceSpan(low, high);
    if (shown.interval > 0 && shown.from <= low && high <= shown.to) wanted = shown;
    show(axis, shown, wanted);
}

void RunCharts::show(QValueAxis& axis, AxisSpan& shown, const AxisSpan& wanted)
{
    if (wanted == shown) return;
    shown = wanted;
    axis.setTickAnchor(0);
    axis.setTickInterval(wanted.interval);
    axis.setRange(wanted.from, wanted.to);
}

}  // namespace velisca::ui
