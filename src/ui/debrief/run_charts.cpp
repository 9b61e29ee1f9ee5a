// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/run_charts.hpp"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QScatterSeries>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "model/day_book.hpp"
#include "ui/debrief/chart_figures.hpp"
#include "ui/debrief/chart_legend.hpp"
#include "ui/debrief/summary_figures.hpp"

namespace velisca::ui {

namespace {

// Colours told apart by colour-blind students too (Okabe and Ito), each line with a dash
// pattern of its own; the solid line of a chart is wide and the patterned ones run over it, so
// that lines that run together still show one beside the other. Patterned lines are a pixel
// wide: wider, Qt strokes every dash of a long run's thinned line as a shape of its own, and a
// 100,000-day book took four times as long to open.
const QColor blue(0x00, 0x72, 0xB2);
const QColor vermillion(0xD5, 0x5E, 0x00);
const QColor bluishGreen(0x00, 0x9E, 0x73);
const QColor reddishPurple(0xCC, 0x79, 0xA7);
const QColor orange(0xE6, 0x9F, 0x00);
const QColor skyBlue(0x56, 0xB4, 0xE9);
const QColor black(0x00, 0x00, 0x00);

struct NodeLine {
    const char* name;
    QColor colour;
    Qt::PenStyle pen;
    double width;
};

// Board order, as readChartDays gives the nodes: the warehouses first, then the shops.
const std::array<NodeLine, 6> nodeLines = {{
    {"Magazzino A", orange, Qt::SolidLine, 3.2},
    {"Magazzino B", skyBlue, Qt::DashLine, 1.0},
    {"Negozio 1", blue, Qt::SolidLine, 3.4},
    {"Negozio 2", vermillion, Qt::DashLine, 1.0},
    {"Negozio 3", bluishGreen, Qt::DotLine, 1.0},
    {"Negozio 4", reddishPurple, Qt::DashDotLine, 1.0},
}};
constexpr std::size_t firstShop = 2;

struct ChartText {
    const char* objectName;
    const char* title;
    const char* spoken;
    const char* yTitle;
};

const std::array<ChartText, RunCharts::chartCount> chartTexts = {{
    {"graficoScorteNegozi", "Scorte dei negozi", "Grafico delle scorte dei negozi", "Pezzi in negozio"},
    {"graficoScorteMagazzini", "Scorte dei magazzini e merce in viaggio", "Grafico delle scorte dei magazzini",
     "Pezzi in magazzino"},
    {"graficoProfitto", "Profitto cumulato", "Grafico del profitto", "Profitto (€)"},
    {"graficoPersi", "Pezzi persi al giorno", "Grafico dei pezzi persi", "Vendite mancate"},
    {"graficoRicavi", "Ricavi e acquisti cumulati", "Grafico di ricavi e acquisti", "Importo (€)"},
    {"graficoCosti", "Costi d'ordine e di mantenimento cumulati", "Grafico dei costi d'ordine e di mantenimento",
     "Importo (€)"},
}};

// Letters one by one, without ligatures: the words stay searchable in a picture or a page.
QFont searchable(QFont font)
{
    font.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return font;
}

QValueAxis* newAxis(const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(searchable(axis->titleFont()));
    axis->setLabelsFont(searchable(axis->labelsFont()));
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTickType(QValueAxis::TicksDynamic);
    return axis;
}

QChart* newChart(const ChartText& text, QValueAxis*& x, QValueAxis*& y)
{
    auto* chart = new QChart;
    chart->setTitle(QString::fromUtf8(text.title));
    QFont title = searchable(chart->titleFont());
    title.setBold(true);
    chart->setTitleFont(title);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    // The legend under the chart is the game's own (ChartLegend): every name whole.
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    x = newAxis(QStringLiteral("Giorno"));
    y = newAxis(QString::fromUtf8(text.yTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return chart;
}

QList<QPointF> drawn(const std::vector<ChartPoint>& points, double sign)
{
    QList<QPointF> out;
    out.reserve(qsizetype(points.size()));
    for (const ChartPoint& p : points) out.append(QPointF(p.x, sign * p.y));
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

QString RunCharts::objectName(std::size_t chart) { return QString::fromLatin1(chartTexts[chart].objectName); }
QString RunCharts::spokenName(std::size_t chart) { return QString::fromUtf8(chartTexts[chart].spoken); }

// A round step that divides a span into about five.
double RunCharts::niceStep(double span) { return niceCeiling(std::max(span / 5, 1.0)); }

// From 0 (or below, for a loss) to the largest figure, in about five round steps, and never
// fewer than two: an axis reads by at least three figures.
RunCharts::AxisSpan RunCharts::niceSpan(double low, double high)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    const double step = niceStep(high - low);
    const double from = std::floor(low / step) * step;
    double to = std::ceil(high / step) * step;
    if (to - from < 2 * step) to = from + 2 * step;
    return {from, to, step};
}

RunCharts::RunCharts()
{
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        charts_[i] = newChart(chartTexts[i], axes_[i].x, axes_[i].y);
        axes_[i].chart = charts_[i];
    }
    // Pieces in transit run to several times a warehouse's stock, and a shipment lost on the road
    // to many times a day's missed sales: each has its own axis on the right.
    addRightAxis(warehouseStocks, QStringLiteral("Pezzi in viaggio"));
    addRightAxis(losses, QStringLiteral("Persi in viaggio"));
    for (std::size_t i = 0; i < charts_.size(); ++i) followZoom(i);

    for (std::size_t i = 0; i < nodeLines.size(); ++i) {
        const NodeLine& n = nodeLines[i];
        stock_[i] = &addLine(i < firstShop ? warehouseStocks : shopStocks, QString::fromUtf8(n.name),
                             {n.colour, n.pen, n.width});
    }
    transit_ = &addLine(warehouseStocks, QStringLiteral("In viaggio (tutti i nodi)"), {black, Qt::DotLine, 1.0}, true);
    addNodeMarks(shopStocks, firstShop, nodeLines.size() - firstShop);
    addNodeMarks(warehouseStocks, 0, firstShop);

    profit_ = &addLine(profit, QStringLiteral("Giocatore"), {blue, Qt::SolidLine, 3.2});
    advisorProfit_ = &addLine(profit, QStringLiteral("Consigliere"), {vermillion, Qt::DashLine, 1.0});
    advantage_ = &addLine(profit, advantageName(true), {black, Qt::DotLine, 1.0});
    // The yardstick of every run, shown once the run's best plans are known.
    bestProfit_ = &addLine(profit, bestPlanHeading(), {bluishGreen, Qt::DashDotLine, 1.0});
    withoutLossesProfit_ = &addLine(profit, withoutLossesHeading(), {reddishPurple, Qt::DashDotDotLine, 1.0});
    bestProfit_->series->setVisible(false);
    withoutLossesProfit_->series->setVisible(false);

    for (std::size_t k = 0; k < lostSales_.size(); ++k) {
        const NodeLine& n = nodeLines[firstShop + k];
        lostSales_[k] = &addLine(losses, QStringLiteral("Vendite mancate - %1").arg(QString::fromUtf8(n.name)),
                                 {n.colour, n.pen, n.width});
    }
    lostOnRoad_ =
        &addLine(losses, QStringLiteral("Persi in viaggio (tutti i nodi)"), {black, Qt::DashDotDotLine, 1.0}, true);

    money_[0] = &addLine(revenue, QStringLiteral("Ricavi"), {bluishGreen, Qt::SolidLine, 3.0});
    money_[1] = &addLine(revenue, QStringLiteral("Acquisti"), {vermillion, Qt::DashLine, 1.0});
    money_[2] = &addLine(costs, QStringLiteral("Costi d'ordine"), {blue, Qt::SolidLine, 3.0});
    money_[3] = &addLine(costs, QStringLiteral("Costi di mantenimento"), {orange, Qt::DashLine, 1.0});
    fitAxes();
}

void RunCharts::addRightAxis(std::size_t chart, const QString& title)
{
    QValueAxis* right = newAxis(title);
    right->setGridLineVisible(false);
    charts_[chart]->addAxis(right, Qt::AlignRight);
    axes_[chart].y2 = right;
}

void RunCharts::followZoom(std::size_t chart)
{
    QChart* shown = charts_[chart];
    Axes& axes = axes_[chart];
    // Zoomed into by the player: the days shown are drawn in detail, once the zoom settles.
    QObject::connect(axes.x, &QValueAxis::rangeChanged, shown, [this, chart, shown] {
        if (!shown->isZoomed() || detailPending_[chart]) return;
        detailPending_[chart] = true;
        QTimer::singleShot(0, shown, [this, chart] {
            detailPending_[chart] = false;
            showDetail(chart);
        });
    });
    // Zoomed into or panned, an axis steps afresh through what it shows; the whole run sets its
    // steps again when the player asks for it.
    for (auto [axis, span] :
         {std::pair(axes.x, &axes.xSpan), std::pair(axes.y, &axes.ySpan), std::pair(axes.y2, &axes.y2Span)}) {
        if (!axis) continue;
        QObject::connect(axis, &QValueAxis::rangeChanged, shown, [shown, axis, span](double from, double to) {
            if (!shown->isZoomed()) return;
            *span = {};
            const double step = niceStep(to - from);
            axis->setTickInterval(step);
            axis->setLabelFormat(step == std::floor(step) ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
        });
    }
}

RunCharts::~RunCharts()
{
    for (QChart* chart : charts_)
        if (chart && !chart->scene()) delete chart;  // a chart view owns the charts it shows
}

RunCharts::Line& RunCharts::addLine(std::size_t chart, const QString& name, const Style& style, bool rightAxis)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(style.colour);
    pen.setWidthF(style.width);
    pen.setStyle(style.pen);
    pen.setCapStyle(Qt::FlatCap);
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

RunCharts::Marks& RunCharts::addMarks(std::size_t chart, const QString& name, const QColor& colour, int shape,
                                      std::size_t lanes)
{
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setMarkerShape(QScatterSeries::MarkerShape(shape));
    series->setMarkerSize(8);
    series->setColor(colour);
    series->setBorderColor(colour);
    charts_[chart]->addSeries(series);
    series->attachAxis(axes_[chart].x);
    series->attachAxis(axes_[chart].y);
    marks_.push_back(std::make_unique<Marks>(series, chart, lanes));
    return *marks_.back();
}

void RunCharts::addNodeMarks(std::size_t chart, std::size_t firstNode, std::size_t nodes)
{
    dispatches_.push_back(
        {&addMarks(chart, QStringLiteral("Spedizione"), black, QScatterSeries::MarkerShapeTriangle, nodes), firstNode,
         nodes});
    arrivals_.push_back({&addMarks(chart, QStringLiteral("Arrivo"), bluishGreen, QScatterSeries::MarkerShapeCircle, nodes),
                         firstNode, nodes});
}

void RunCharts::showPlans(const DayBook* best, const DayBook* withoutLosses)
{
    best_ = best;
    withoutLosses_ = best ? withoutLosses : nullptr;
    for (auto [line, book] : {std::pair(bestProfit_, best_), std::pair(withoutLossesProfit_, withoutLosses_)}) {
        line->data.clear();
        if (book) addProfits(*line, *book, 1, book->size(), false);
        line->series->setVisible(book != nullptr);
    }
    // A run's figures axis only ever widens; the plans' may be narrower than the last ones.
    axes_[profit].ySpan = {};
    drawAll();
    if (charts_[profit]->isZoomed()) showDetail(profit);
}

void RunCharts::addProfits(Line& line, const DayBook& book, std::size_t first, std::size_t last, bool detail)
{
    if (first < 1 || last < first) return;
    for (const ChartDay& d : readChartDays(book, nullptr, first - 1, std::min(last, book.size())))
        if (d.profit) (detail ? line.detail : line.data).add(d.day, *d.profit);
}

void RunCharts::restart()
{
    for (auto& line : lines_) line->data.clear();
    showPlans(nullptr, nullptr);
    for (auto& marks : marks_) marks->data.clear();
    days_ = 0;
    lastDay_ = 0;
    lastAdvantage_ = 0;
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
        else if (marks.chart == std::size_t(detailOf))
            marks.detail.add(lane, day, y);
    };
    if (detailOf < 0) lastDay_ = day;
    for (std::size_t i = 0; i < d.stock.size(); ++i) {
        if (!d.stock[i]) continue;
        add(*stock_[i], *d.stock[i]);
    }
    for (const auto& [kinds, happened] : {std::pair(&dispatches_, &d.dispatched), std::pair(&arrivals_, &d.arrived)})
        for (const NodeMarks& m : *kinds)
            for (std::size_t lane = 0; lane < m.nodes; ++lane) {
                const std::size_t node = m.firstNode + lane;
                if ((*happened)[node] && d.stock[node]) mark(*m.marks, lane, *d.stock[node]);
            }
    add(*transit_, d.inTransit);
    if (d.profit) add(*profit_, *d.profit);
    if (d.advisorProfit) add(*advisorProfit_, *d.advisorProfit);
    if (d.profit && d.advisorProfit) {
        add(*advantage_, *d.advisorProfit - *d.profit);
        if (detailOf < 0) lastAdvantage_ = *d.advisorProfit - *d.profit;
    }
    for (std::size_t k = 0; k < d.lostSales.size(); ++k) add(*lostSales_[k], d.lostSales[k]);
    add(*lostOnRoad_, d.lostOnRoad);
    for (std::size_t i = 0; i < d.accounts.size(); ++i)
        if (d.accounts[i]) add(*money_[i], *d.accounts[i]);
}

void RunCharts::nameAdvantage()
{
    const bool advisorAhead = lastAdvantage_ >= 0;
    const double sign = advisorAhead ? 1 : -1;
    if (advantage_->sign == sign) return;
    advantage_->sign = sign;
    advantage_->series->setName(advantageName(advisorAhead));
    advantage_->drawnGeneration = ~std::uint64_t(0);  // drawn again, the other way up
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
    if (!wholeRunIsFineEnough) {
        for (auto& line : lines_)
            if (line->chart == chart) line->detail = ThinnedLine(defaultCapacity, first);
        for (auto& marks : marks_)
            if (marks->chart == chart) marks->detail = ThinnedMarks(marks->detail.lanes(), marksCapacity, first);
        if (last >= first) {
            for (const ChartDay& d : readChartDays(*player_, advisor_, std::size_t(first) - 1, std::size_t(last)))
                addDay(d, int(chart));
            if (chart == profit)
                for (auto [line, book] : {std::pair(bestProfit_, best_), std::pair(withoutLossesProfit_, withoutLosses_)})
                    if (book) addProfits(*line, *book, std::size_t(first), std::size_t(last), true);
        }
    }
    for (auto& line : lines_) {
        if (line->chart != chart) continue;
        line->series->replace(drawn(wholeRunIsFineEnough ? line->data.points() : line->detail.points(), line->sign));
        line->drawnGeneration = ~std::uint64_t(0);  // the whole run is drawn again after the zoom
    }
    for (auto& marks : marks_) {
        if (marks->chart != chart) continue;
        marks->series->replace(drawn(wholeRunIsFineEnough ? marks->data.points() : marks->detail.points(), 1));
        marks->drawnGeneration = ~std::uint64_t(0);
    }
}

void RunCharts::showWholeRun() { drawAll(); }

void RunCharts::paint(QPainter& painter, const QRectF& area, const QSizeF& chartSize, const QFont& legendFont)
{
    const std::size_t rows = (charts_.size() + columns - 1) / columns;
    const QSizeF cell(area.width() / double(columns), area.height() / double(rows));
    for (std::size_t i = 0; i < charts_.size(); ++i)
        paintOne(painter, i,
                 QRectF(area.topLeft() + QPointF(double(i % columns) * cell.width(), double(i / columns) * cell.height()),
                        cell),
                 chartSize, legendFont);
}

void RunCharts::paintOne(QPainter& painter, std::size_t index, const QRectF& target, const QSizeF& chartSize,
                         const QFont& legendFont)
{
    QChart* chart = charts_[index];
    if (!chart->scene()) {
        ownScenes_[index] = std::make_unique<QGraphicsScene>();
        ownScenes_[index]->addItem(chart);
    }
    // Laid out at chartSize with the legend under it, then scaled into target.
    const double legend = std::ceil(legendHeight(*chart, legendFont, painter.device(), chartSize.width() - 16)) + 6;
    const QSizeF shown = chart->size();
    chart->resize(QSizeF(chartSize.width(), std::max(chartSize.height() - legend, chartSize.height() / 2)));
    chart->layout()->activate();
    painter.save();
    painter.translate(target.topLeft());
    const double scale = std::min(target.width() / chartSize.width(), target.height() / chartSize.height());
    painter.scale(scale, scale);
    const QRectF chartArea(QPointF(0, 0), chart->size());
    painter.fillRect(QRectF(0, 0, chartSize.width(), chartArea.height() + legend), chart->backgroundBrush());
    chart->scene()->render(&painter, chartArea, chart->sceneBoundingRect());
    paintLegend(painter, *chart, legendFont, QRectF(12, chartArea.bottom(), chartSize.width() - 16, legend));
    painter.restore();
    chart->resize(shown);
    chart->layout()->activate();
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
            line.series->append(added[0].x, line.sign * added[0].y);
        else if (!added.empty())
            line.series->replace(drawn(data.points(), line.sign));
    } else {
        line.series->replace(drawn(data.points(), line.sign));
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
        marks.series->replace(drawn(marks.data.points(), 1));
        marks.drawnGeneration = marks.data.generation();
        return;
    }
    const std::vector<ChartPoint> added = marks.data.takeNew();
    if (!added.empty()) marks.series->append(drawn(added, 1));
}

void RunCharts::drawAll()
{
    nameAdvantage();
    // A chart zoomed into keeps the detail it shows; the whole run is drawn when it zooms out.
    for (auto& line : lines_)
        if (!charts_[line->chart]->isZoomed()) draw(*line);
    for (auto& marks : marks_)
        if (!charts_[marks->chart]->isZoomed()) draw(*marks);
    fitAxes();
}

void RunCharts::fitAxes()
{
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        Axes& axes = axes_[i];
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
        const double a = line->sign * line->data.minimum();
        const double b = line->sign * line->data.maximum();
        low = std::min({low, a, b});
        high = std::max({high, a, b});
    }
    AxisSpan wanted = niceSpan(low, high);
    if (shown.interval > 0 && shown.from <= low && high <= shown.to) wanted = shown;
    show(axis, shown, wanted);
}

// Whole steps show whole figures: money without ",00", in thousands with the point.
void RunCharts::show(QValueAxis& axis, AxisSpan& shown, const AxisSpan& wanted)
{
    if (wanted == shown) return;
    shown = wanted;
    const bool whole = wanted.interval == std::floor(wanted.interval);
    axis.setLabelFormat(whole ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    axis.setTickAnchor(0);
    axis.setTickInterval(wanted.interval);
    axis.setRange(wanted.from, wanted.to);
}

}  // namespace velisca::ui
