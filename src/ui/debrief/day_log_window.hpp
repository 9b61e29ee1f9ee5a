// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "ui/debrief/day_table_model.hpp"

class QLabel;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace velisca {
class DayBook;
}
namespace velisca::plan {
struct BestPlanRun;
}

namespace velisca::ui {

class MessageBoxes;

// "Registro": the day book in a sortable table, the player's days or the advisor's twin's, with
// the run's summary beside it. A selection copies to the clipboard as tab-separated text.
class DayLogWindow final : public QWidget {
    Q_OBJECT
public:
    DayLogWindow(MessageBoxes& boxes, QWidget& board);

    // The size it opens at where the screen has room.
    static constexpr QSize preferredSize{1180, 720};

    // Brings the table and the summary up to the books; advisor is null before there is a twin.
    void follow(const DayBook& player, const DayBook* advisor);
    // The best plans' columns in the summary (none: no such columns), and what the search for
    // them says: under way, or why there are none.
    void showPlans(const plan::BestPlanRun* plans, const QString& status);
    // A new run: the table starts again.
    void restart() { model_.showBook(model_.book()); }

    // Which run the table shows.
    void showAdvisor(bool advisor);
    bool showsAdvisor() const;

    QTableView& table() { return *table_; }
    DayTableModel& model() { return model_; }
    // Copies the selected cells to the clipboard; a selection too large for it is refused
    // with a message.
    void copySelection();
    static constexpr qsizetype mostCellsCopied = 500'000;

private:
    void showSummary();
    void fitHeadings();

    MessageBoxes& boxes_;
    DayTableModel model_;
    const DayBook* player_ = nullptr;
    const DayBook* advisor_ = nullptr;
    const plan::BestPlanRun* plans_ = nullptr;
    QLabel* planStatus_;
    QRadioButton* playerButton_;
    QRadioButton* advisorButton_;
    QTableWidget* summary_;
    QTableView* table_;
};

}  // namespace velisca::ui
