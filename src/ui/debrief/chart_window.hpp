// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "ui/debrief/run_charts.hpp"

class QLabel;
class QPushButton;

namespace velisca {
class DayBook;
}
namespace velisca::plan {
struct BestPlanRun;
}

namespace velisca::ui {

class ChartView;
class MessageBoxes;

// "Andamento": the charts of the run in a window of its own, which the player can keep
// open beside the board while playing. It is brought up to the day books by follow(), which
// the board calls at most once per painted frame.
class ChartWindow final : public QWidget {
    Q_OBJECT
public:
    ChartWindow(MessageBoxes& boxes, QWidget& board);

    // The size it opens at where the screen has room.
    static constexpr QSize preferredSize{1240, 800};

    void follow(const DayBook& player, const DayBook* advisor);
    // The best plans' runs on the profit chart (none: their lines hidden), and what the search
    // for them says: under way, or why there are none.
    void showPlans(const plan::BestPlanRun* plans, const QString& status);
    // A new run: the charts start again.
    void restart() { charts_.restart(); }
    const RunCharts& charts() const { return charts_; }

    // The charts as one picture, PNG or SVG by the file's suffix. Nothing on success,
    // else the reason; the file is written whole or not at all.
    std::optional<QString> saveImage(const QString& path);
    // The same, a failure shown in a box naming the file and the reason; false then.
    bool saveImageTo(const QString& path);
    // Asks for a file name first.
    void saveImageAsked();

    // The time spent drawing the window so far.
    qint64 paintNanoseconds() const { return paintNanoseconds_; }

signals:
    // "Calcola il meglio possibile": the best plans of the days played so far.
    void bestPlanAsked();

protected:
    bool event(QEvent* event) override;

private:
    QFont legendFont() const;

    RunCharts charts_;  // first: it lets go of the charts before the views are destroyed
    MessageBoxes& boxes_;
    std::array<ChartView*, RunCharts::chartCount> views_{};
    QLabel* planStatus_;
    QPushButton* planButton_;
    bool plansShown_ = false;  // or searched for
    qint64 paintNanoseconds_ = 0;
};

}  // namespace velisca::ui
