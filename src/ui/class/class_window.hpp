// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/class/class_chart.hpp"
#include "ui/class/class_folder.hpp"
#include "ui/class/class_planner.hpp"
#include "ui/class/class_table_model.hpp"

class QChartView;
class QLabel;
class QPushButton;
class QTableView;

namespace velisca::ui {

class MessageBoxes;

// "Classe": the recorded games of a folder as a teacher ranks them, the class table above the
// chart of the class's cumulative profits beside the advisor's and the best possible. It follows
// the folder by itself as games arrive or change; the games are replayed and their best plans
// searched for off the window's thread, and the table fills in (and ranks again) as they
// finish. Another folder or closing the window cancels the searches. A double click on a game
// opens its replay on the board.
class ClassWindow final : public QWidget {
    Q_OBJECT
public:
    // openGame replays a game's file on the board.
    ClassWindow(MessageBoxes& boxes, QWidget& board, std::function<void(const QString&)> openGame, int settleMs = 1000);

    void watch(const QString& folder);

    ClassFolder& folder() { return folder_; }
    ClassPlanner& planner() { return planner_; }
    ClassTableModel& model() { return model_; }
    QTableView& table() { return *table_; }
    const ClassChart& chart() const { return chart_; }

    // The class report of what the window shows. Nothing on success, else the reason.
    std::optional<QString> exportReport(const QString& path) const;
    // The same, the file asked of the teacher first and a failure shown in a box.
    void exportReportAsked();

    // The table and the chart are brought up to the folder at most this often while games keep
    // arriving, so that a class replayed all at once fills in by steps and the window keeps
    // answering.
    static constexpr int refreshMs = 100;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showClass();
    void folderChanged();
    void openRow(int row);

    MessageBoxes& boxes_;
    std::function<void(const QString&)> openGame_;
    ClassFolder folder_;
    ClassPlanner planner_;
    ClassTableModel model_;
    ClassChart chart_;
    QLabel* heading_;
    QLabel* state_;
    QTableView* table_;
    QChartView* chartView_;
    QPushButton* exportButton_;
    QTimer refresh_;
    QElapsedTimer sinceShown_;
    bool placed_ = false;
};

}  // namespace velisca::ui
