// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChart>
#include <QGraphicsScene>
#include <QPointer>
#include <memory>
#include <vector>

#include "record/class_ranking.hpp"

namespace velisca::ui {

// One chart of the class: the cumulative profit, day by day, of every game ranked in the
// class's lesson, of the reorder advisor on the same scenario and demand, and of the best
// possible plan on it ("Il meglio possibile", once planned): the advisor's and the best plan's
// of the first game ranked that has them. A long run is drawn by at most some hundreds of its
// days.
class ClassChart {
public:
    ClassChart();
    ~ClassChart();
    ClassChart(const ClassChart&) = delete;
    ClassChart& operator=(const ClassChart&) = delete;

    // Owned here until a view takes it.
    QChart* chart() const { return chart_; }
    void show(const std::vector<record::GameFacts>& games, const record::ClassRanking& ranking);
    // Draws the chart into area, laid out at size (in pixels) and scaled to it: a page.
    void paint(QPainter& painter, const QRectF& area, const QSizeF& size);

    static constexpr std::size_t mostPointsALine = 600;
    // The legend names the advisor, the best possible, the games of the first five places and
    // one entry for the others: as many as it holds on a projector's 1024 x 768 beside a table
    // of thirty games. Every line names its game under the pointer.
    static constexpr int namedPlaces = 5;

private:
    QPointer<QChart> chart_;
    std::unique_ptr<QGraphicsScene> ownScene_;  // for a chart no view shows
};

}  // namespace velisca::ui
