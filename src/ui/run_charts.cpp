/*
 * Builds four line charts of a run and feeds them from the day books as days are added. follow()
 * reads the days not yet read into each line's thinned data; drawAll() then carries the changes
 * into the Qt series and refits the axes. days_ counts the days read and must agree with what the
 * lines hold, so restart() clears both together. paint() draws the same charts elsewhere, resizing
 * them for a moment.
 */
#include "ui/run_charts.hpp"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "model/day_book.hpp"
#include "ui/day_figures.hpp"

namespace velisca::ui {

namespace {

// Positions in charts_ and axes_, and the order in paint() too: stocks and profit on top, losses
// and accounts below.
enum ChartIndex : std::size_t { stocksChart, profitChart, lossesChart, accountsChart };

struct NodeLine {
    Node node;
    BoardKey stock;
    BoardKey transit;
    const char* name;
    const char* colour;
};

// Board order: the warehouses first, then the shops.
const std::array<NodeLine, 6> nodeLines = {{
    {Node::Ma, BoardKey::Pos_Ma, BoardKey::inv_Ma, "Mag. A", "#E07000"},
    {Node::Mb, BoardKey::Pos_Mb, BoardKey::inv_Mb, "Mag. B", "#8A4B08"},
    {Node::N1, BoardKey::Pos_N1, BoardKey::inv_N1, "Neg. 1", "#1F6FD1"},
    {Node::N2, BoardKey::Pos_N2, BoardKey::inv_N2, "Neg. 2", "#2CA02C"},
    {Node::N3, BoardKey::Pos_N3, BoardKey::inv_N3, "Neg. 3", "#9467BD"},
    {Node::N4, BoardKey::Pos_N4, BoardKey::inv_N4, "Neg. 4", "#D62728"},
}};

// The shop colours of nodeLines again, so that a shop looks the same in the stocks and the losses
// charts.
const std::array<const char*, 4> shopColours = {"#1F6FD1", "#2CA02C", "#9467BD", "#D62728"};

// Hands the new axes back through x and y; the chart owns them once they are added.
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
    x->setRange(0, 10);
    y = new QValueAxis;
    y->setTitleText(yTitle);
    y->setLabelFormat(QStringLiteral("%.0f"));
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

// Round limits for an axis from 0 (or below, for a loss) to the largest figure.
std::pair<double, double> axisRange(double low, double high)
{
    // Zero stays in view. Figures from -100 to 300 have a margin of 20 and give -120 to 320; with
    // none below zero the lower end is exactly 0. A span under 1 is widened to 1, so a chart
    // without figures gets 0 to 1.05 rather than an axis of no length.
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high - low < 1) high = low + 1;
    const double margin = (high - low) * 0.05;
    return {low < 0 ? low - margin : 0.0, high + margin};
}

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
    for (std::size_t i = 0; i < charts_.size(); ++i) axes_[i].chart = charts_[i];
    // Nine names: beside the chart rather than under it.
    charts_[stocksChart]->legend()->setAlignment(Qt::AlignRight);
    axes_[profitChart].y->setLabelFormat(QStringLiteral("%.2f"));
    axes_[accountsChart].y->setLabelFormat(QStringLiteral("%.2f"));

    for (std::size_t i = 0; i < nodeLines.size(); ++i)
        stock_[i] = &addLine(stocksChart, QString::fromLatin1(nodeLines[i].name), QColor(QLatin1String(nodeLines[i].colour)));
    transit_ = &addLine(stocksChart, QStringLiteral("In viaggio"), QColor(0x55, 0x55, 0x55), Qt::DashLine);
    dispatches_ = &addMarks(stocksChart, QStringLiteral("Spedizione"), QColor(0x20, 0x20, 0x20),
                            QScatterSeries::MarkerShapeTriangle);
    arrivals_ = &addMarks(stocksChart, QStringLiteral("Arrivo"), QColor(0x00, 0x99, 0x66),
                          QScatterSeries::MarkerShapeCircle);

    profit_ = &addLine(profitChart, QStringLiteral("Giocatore"), QColor(0x1F, 0x6F, 0xD1));
    advisorProfit_ = &addLine(profitChart, QStringLiteral("Consigliere"), QColor(0xE0, 0x70, 0x00));
    gap_ = &addLine(profitChart, QStringLiteral("Differenza (consigliere − giocatore)"), QColor(0x70, 0x70, 0x70),
                    Qt::DashLine);

    for (std::size_t k = 0; k < 4; ++k)
        lost_[k] = &addLine(lossesChart, QStringLiteral("Negozio %1").arg(k + 1), QColor(QLatin1String(shopColours[k])));
    lost_[4] = &addLine(lossesChart, QStringLiteral("Magazzini (persi in viaggio)"), QColor(0x8A, 0x4B, 0x08),
                        Qt::DashLine);

    const std::array<std::pair<const char*, QColor>, 4> accounts = {{
        {"Ricavi", QColor(0x2C, 0xA0, 0x2C)},
        {"Acquisti", QColor(0xD6, 0x27, 0x28)},
        {"Costi d'ordine", QColor(0x1F, 0x6F, 0xD1)},
        {"Costi di mantenimento", QColor(0xE0, 0x70, 0x00)},
    }};
    // The order has to match totals in follow(), which fills money_ by the same index.
    for (std::size_t i = 0; i < accounts.size(); ++i)
        money_[i] = &addLine(accountsChart, QString::fromUtf8(accounts[i].first), accounts[i].second);
}

RunCharts::~RunCharts()
{
    // A chart that paint() put into one of ownScenes_ has a scene too, and that scene deletes it
    // as one of its items.
    for (QChart* chart : charts_)
        if (chart && !chart->scene()) delete chart;  // a chart view owns the charts it shows
}

// Each Line is allocated on its own, so the reference returned and the pointer kept in axes_ stay
// good while lines_ grows. The series joins the chart before its axes are attached, as Qt
// requires.
RunCharts::Line& RunCharts::addLine(std::size_t chart, const QString& name, const QColor& colour, Qt::PenStyle style)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(1.6);
    pen.setStyle(style);
    series->setPen(pen);
    charts_[chart]->addSeries(series);
    series->attachAxis(axes_[chart].x);
    series->attachAxis(axes_[chart].y);
    lines_.push_back(std::make_unique<Line>(Line{series, ThinnedLine()}));
    axes_[chart].lines.push_back(lines_.back().get());
    return *lines_.back();
}

// Marks are not listed in axes_: follow() puts each at a stock its node's line also holds, so the
// lines alone settle the range.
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
    marks_.push_back(std::make_unique<Marks>(Marks{series, ThinnedMarks(nodeLines.size())}));
    return *marks_.back();
}

void RunCharts::restart()
{
    for (auto& line : lines_) line->data.clear();
    for (auto& marks : marks_) marks->data.clear();
    days_ = 0;
    lastDay_ = 0;
    drawAll();
}

// Days already read are not read again: after a change to them, or a switch to another book at
// least as long, restart() has to come first. A shorter book is noticed here, and everything is
// read afresh.
void RunCharts::follow(const DayBook& player, const DayBook* advisor)
{
    if (player.size() < days_) restart();
    const std::size_t end = player.size();
    if (end == days_) return;

    DayBook::Reader mine = player.reader(days_);
    // Both readers start at the same day and step together, which keeps the rows paired. Where the
    // advisor's book ends first, the player's lines go on alone.
    const bool twin = advisor && advisor->size() > days_;
    std::optional<DayBook::Reader> theirs;
    if (twin) theirs.emplace(advisor->reader(days_));
    DayRow row;
    DayRow twinRow;
    for (; days_ < end && mine.next(row); ++days_) {
        const bool twinDay = theirs && theirs->next(twinRow);
        const double day = dayOf(row, days_);
        lastDay_ = day;

        double inTransit = 0;
        for (std::size_t i = 0; i < nodeLines.size(); ++i) {
            const NodeLine& n = nodeLines[i];
            const std::optional<double> stock = figureOf(row.text(n.stock));
            // Summed before the stock is tested: a node without a stock figure still counts in the
            // goods travelling, though it gets no point or mark that day.
            if (const std::optional<double> transit = figureOf(row.text(n.transit))) inTransit += *transit;
            if (!stock) continue;
            stock_[i]->data.add(day, *stock);
            if (row.day.spediti[DayFacts::at(n.node)] > 0) dispatches_->data.add(i, day, *stock);
            if (row.day.arrivati[DayFacts::at(n.node)] > 0) arrivals_->data.add(i, day, *stock);
        }
        transit_->data.add(day, inTransit);

        const std::optional<double> profit = figureOf(row.text(BoardKey::Profitto));
        std::optional<double> advisorProfit;
        if (twinDay) advisorProfit = figureOf(twinRow.text(BoardKey::Profitto));
        if (profit) profit_->data.add(day, *profit);
        if (advisorProfit) advisorProfit_->data.add(day, *advisorProfit);
        // Above zero when the advisor is ahead: 150 against 120 gives 30. A day lacking either
        // profit has no point.
        if (profit && advisorProfit) gap_->data.add(day, *advisorProfit - *profit);

        // Missed sales plus pieces lost on the way: 3 and 2 give 5. k indexes both arrays
        // directly, so the shops must hold places 0 to 3 there.
        for (std::size_t k = 0; k < 4; ++k)
            lost_[k]->data.add(day, double(row.day.persi[k]) + double(row.day.persiInViaggio[k]));
        lost_[4]->data.add(day, double(row.day.persiInViaggio[DayFacts::at(Node::Ma)]) +
                                    double(row.day.persiInViaggio[DayFacts::at(Node::Mb)]));

        const std::array<BoardKey, 4> totals = {BoardKey::Ric_TN, BoardKey::Acq_TN, BoardKey::Ord_TN, BoardKey::Mant_TN};
        for (std::size_t i = 0; i < totals.size(); ++i)
            if (const std::optional<double> amount = figureOf(row.text(totals[i]))) money_[i]->data.add(day, *amount);
    }
    drawAll();
}

// Fills the quarters of area, two charts to a row. Each is laid out at chartSize, whatever size it
// has on screen, and gets its own size back afterwards.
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
        // Without this the new layout would wait for the event loop and the chart would be drawn
        // with the old one.
        chart->layout()->activate();
        const QRectF target(area.topLeft() + QPointF(double(i % 2) * cell.width(), double(i / 2) * cell.height()), cell);
        chart->scene()->render(&painter, target, chart->sceneBoundingRect());
        chart->resize(shown);
        chart->layout()->activate();
    }
}

// The last bucket is open: further days may change its points, so those drawn from it are taken
// off and appended again with whatever follows. A new generation means the earlier points no
// longer hold, and the whole series is replaced.
void RunCharts::draw(Line& line)
{
    const ThinnedLine& data = line.data;
    if (data.generation() != line.drawnGeneration || std::size_t(line.series->count()) < std::size_t(line.openPoints)) {
        line.series->replace(drawn(data.points()));
    } else {
        // With 10 points drawn and 2 of them open, points 8 and 9 go. The count test above keeps
        // the start from falling below 0.
        if (line.openPoints > 0) line.series->removePoints(int(line.series->count()) - line.openPoints, line.openPoints);
        std::vector<ChartPoint> points;
        data.appendPoints(line.openBucket, points);
        if (!points.empty()) line.series->append(drawn(points));
    }
    line.drawnGeneration = data.generation();
    line.openBucket = data.buckets() ? data.buckets() - 1 : 0;
    std::vector<ChartPoint> open;
    data.appendPoints(line.openBucket, open);
    line.openPoints = int(open.size());
}

void RunCharts::draw(Marks& marks)
{
    if (marks.data.generation() != marks.drawnGeneration) {
        // points() already includes the new marks; taking them here, with the result dropped,
        // keeps the next call from appending them twice.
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
    for (auto& line : lines_) draw(*line);
    for (auto& marks : marks_) draw(*marks);
    fitAxes();
}

void RunCharts::fitAxes()
{
    // At least 10 days are shown, as on a new chart: a run of 4 days still spans 0 to 10.
    const double lastDay = std::max(lastDay_, 10.0);
    for (Axes& axes : axes_) {
        double low = 0;
        double high = 0;
        for (const Line* line : axes.lines) {
            if (line->data.empty()) continue;
            low = std::min(low, line->data.minimum());
            high = std::max(high, line->data.maximum());
        }
        // A chart the player has zoomed into keeps the part of the run being looked at.
        if (axes.chart->isZoomed()) continue;
        const auto [from, to] = axisRange(low, high);
        axes.x->setRange(0, lastDay);
        axes.x->applyNiceNumbers();
        axes.y->setRange(from, to);
        axes.y->applyNiceNumbers();
    }
}

}  // namespace velisca::ui
