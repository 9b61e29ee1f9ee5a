// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <array>
#include <vector>

#include "record/class_ranking.hpp"

namespace velisca::ui {

// The class table as the window shows it, in a teacher's order: the place, the file, the
// lesson, the days played, the profit, the service level, the advisor's profit on the same
// demand, the best possible profit on the same demand and the share of it the game reached
// (a mark while its plan is being searched for), and the flags; the games listed apart have no
// place and are greyed, and a file that tells no game shows its reason among the flags, in red.
class ClassTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        posto,
        file,
        lezione,
        giorni,
        profitto,
        servizio,
        consigliere,
        migliore,
        quota,
        segnalazioni,
        columns
    };

    // What a best-plan cell shows while its plan is being searched for.
    static QString planning() { return QStringLiteral("…"); }

    using QAbstractTableModel::QAbstractTableModel;

    // The whole table again: the games and how they rank.
    void showClass(std::vector<record::GameFacts> games, record::ClassRanking ranking);

    const std::vector<record::GameFacts>& games() const { return games_; }
    const record::ClassRanking& ranking() const { return ranking_; }
    // The game on a row of the table.
    const record::GameFacts& gameOnRow(int row) const { return games_[ranking_.rows[std::size_t(row)].game]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a cell, as shown and as the report prints it.
    QString text(int row, int column) const;
    static QString heading(int column);

private:
    QString textOf(const record::ClassRow& row, int column) const;

    std::vector<record::GameFacts> games_;
    record::ClassRanking ranking_;
    std::vector<std::array<QString, columns>> texts_;  // every cell, once a class is shown
};

}  // namespace velisca::ui
