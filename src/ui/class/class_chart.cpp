// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/class/class_chart.hpp"

#include <QChart>
#include <QGraphicsLayout>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QLegend>
#include <QLegendMarker>
#include <QToolTip>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <array>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "record/class_best_plans.hpp"
#include "ui/debrief/summary_figures.hpp"

namespace velisca::ui {

namespace {

// The games' lines, told apart in the legend by colour-blind students too: the colours of the
// debrief's charts (Okabe and Ito) but the advisor's black and the best plan's green, then,
// once the colours come round again, a dash pattern.
QPen gamePen(std::size_t place)
{
    static const std::array<QColor, 5> colours = {QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
                                                  QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
                                                  QColor(0xCC, 0x79, 0xA7)};
    static const std::array<Qt::PenStyle, 3> patterns = {Qt::SolidLine, Qt::DotLine, Qt::DashDotDotLine};
    QPen pen(colours[place % colours.size()]);
    pen.setStyle(patterns[place / colours.size() % patterns.size()]);
    pen.setWidthF(1.8);
    return pen;
}

// The lines of the games the legend does not name.
const QColor othersColour(0xB0, 0xB0, 0xB0);

QLineSeries* lineOf(const std::vector<double>& profits, const QString& name)
{
    auto* line = new QLineSeries;
    line->setName(name);
    const std::size_t step =
        std::max<std::size_t>(1, (profits.size() + ClassChart::mostPointsALine - 1) / ClassChart::mostPointsALine);
    QList<QPointF> points;
    for (std::size_t i = 0; i < profits.size(); i += step) points.append(QPointF(double(i + 1), profits[i]));
    if (!profits.empty() && (profits.size() - 1) % step != 0)
        points.append(QPointF(double(profits.size()), profits.back()));
    line->replace(points);
    return line;
}

// Round limits for the profit axis and its step, in about five steps.
std::tuple<double, double, double> roundSpan(double low, double high)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    const double raw = std::max((high - low) / 5, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * power;
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    const double from = std::floor(low / step) * step;
    return {from, std::max(std::ceil(high / step) * step, from + step), step};
}

}  // namespace

ClassChart::ClassChart() : chart_(new QChart)
{
    chart_->setTitle(QStringLiteral("Profitto cumulato della classe, del consigliere e del meglio possibile"));
    chart_->setLocalizeNumbers(true);
    chart_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    chart_->legend()->setAlignment(Qt::AlignRight);
    // Each name beside a stroke of its line, dashes and all: the colours come round again.
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    QFont legend = chart_->legend()->font();
    legend.setPointSizeF(legend.pointSizeF() * 0.85);
    chart_->legend()->setFont(legend);
    auto* x = new QValueAxis;
    x->setObjectName(QStringLiteral("asseGiorni"));
    x->setTitleText(QStringLiteral("Giorno (giorni)"));
    x->setLabelFormat(QStringLiteral("%.0f"));
    auto* y = new QValueAxis;
    y->setObjectName(QStringLiteral("asseProfitto"));
    y->setTitleText(QStringLiteral("Profitto (€)"));
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
}

ClassChart::~ClassChart()
{
    if (ownScene_) ownScene_->removeItem(chart_);
    if (chart_ && !chart_->scene()) delete chart_.data();
}

void ClassChart::paint(QPainter& painter, const QRectF& area, const QSizeF& size)
{
    if (!chart_->scene()) {
        ownScene_ = std::make_unique<QGraphicsScene>();
        ownScene_->addItem(chart_);
    }
    const QSizeF shown = chart_->size();
    chart_->resize(size);
    chart_->layout()->activate();
    chart_->scene()->render(&painter, area, chart_->sceneBoundingRect(), Qt::KeepAspectRatio);
    chart_->resize(shown);
    chart_->layout()->activate();
}

void ClassChart::show(const std::vector<record::GameFacts>& games, const record::ClassRanking& ranking)
{
    chart_->removeAllSeries();
    double low = 0, high = 0;
    std::size_t days = 1;
    // Every line widens the axes to hold it.
    const auto span = [&](const std::vector<double>& profits) {
        for (double p : profits) {
            low = std::min(low, p);
            high = std::max(high, p);
        }
        days = std::max(days, profits.size());
    };
    const std::vector<double>* advisor = nullptr;
    const std::vector<double>* best = nullptr;
    std::vector<QLineSeries*> lines;
    // Beyond the first places the legend names no game: their lines are thin and grey, beneath
    // the others, and one entry at the end of the legend stands for them all.
    std::vector<QLineSeries*> unnamed;
    for (const record::ClassRow& row : ranking.rows) {
        if (row.standing != record::Standing::ranked) continue;
        const record::GameFacts& game = games[row.game];
        if (!advisor && !game.advisorProfit.empty()) advisor = &game.advisorProfit;
        if (!best && game.best && !game.best->profitByDay.empty()) best = &game.best->profitByDay;
        const QString name = QFileInfo(QFile::decodeName(QByteArray::fromStdString(game.file))).completeBaseName();
        QLineSeries* line = lineOf(game.profit, name);
        if (row.place > namedPlaces) {
            line->setPen(QPen(othersColour, 1.0));
            unnamed.push_back(line);
        } else {
            line->setPen(gamePen(lines.size()));
            lines.push_back(line);
        }
        // Every line tells whose it is under the pointer.
        QObject::connect(line, &QLineSeries::hovered, line, [name](const QPointF&, bool over) {
            if (over) QToolTip::showText(QCursor::pos(), name);
        });
        span(game.profit);
    }
    // The advisor and the best possible (coloured as on the debrief's profit chart) head the
    // legend, which a small screen cuts short; both as thick here.
    std::vector<QLineSeries*> yardsticks;
    const auto yardstick = [&](const std::vector<double>* profits, const QString& name, const QColor& colour,
                               Qt::PenStyle style) {
        if (!profits) return;
        QLineSeries* line = lineOf(*profits, name);
        QPen pen(colour);
        pen.setWidthF(2.5);
        pen.setStyle(style);
        line->setPen(pen);
        yardsticks.push_back(line);
        span(*profits);
    };
    yardstick(advisor, QStringLiteral("Consigliere"), Qt::black, Qt::DashLine);
    yardstick(best, bestPlanHeading(), QColor(0x00, 0x9E, 0x73), Qt::DashDotLine);
    // The axes first: each line is then laid out once, as it joins them.
    auto* x = qobject_cast<QValueAxis*>(chart_->axes(Qt::Horizontal).constFirst());
    auto* y = qobject_cast<QValueAxis*>(chart_->axes(Qt::Vertical).constFirst());
    x->setRange(0, double(days));
    const auto [from, to, step] = roundSpan(low, high);
    y->setRange(from, to);
    y->setTickCount(int(std::lround((to - from) / step)) + 1);
    lines.insert(lines.begin(), yardsticks.begin(), yardsticks.end());
    if (!unnamed.empty()) {
        // A line without points, for the legend alone.
        auto* others = new QLineSeries;
        others->setName(unnamed.size() == 1 ? QStringLiteral("L'altra partita")
                                            : QStringLiteral("Le altre %1 partite").arg(unnamed.size()));
        others->setPen(QPen(othersColour, 1.0));
        lines.push_back(others);
    }
    // Series later added are drawn over those before.
    lines.insert(lines.begin(), unnamed.begin(), unnamed.end());
    for (QLineSeries* line : lines) {
        chart_->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    for (QLineSeries* line : unnamed)
        for (QLegendMarker* marker : chart_->legend()->markers(line)) marker->setVisible(false);
}

}  // namespace velisca::ui
