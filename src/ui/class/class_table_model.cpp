// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/class/class_table_model.hpp"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/text_forms.hpp"
#include "record/class_best_plans.hpp"
#include "ui/debrief/summary_figures.hpp"

namespace velisca::ui {

namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Finds a figure by its exact name, capitals included. A name that matches no line gives an empty
// cell and no error, so a renamed figure has to be renamed in textOf too.
QString figure(const std::vector<SummaryLine>& lines, std::string_view name)
{
    for (const SummaryLine& line : lines)
        if (line.name == name) return fromUtf8(line.value);
    return {};
}

}  // namespace

// Games and ranking are replaced together, because the rows of the ranking point into the games by
// index. Every cell is worked out here once, so a plan or a replay that comes later shows only
// after another call.
void ClassTableModel::showClass(std::vector<record::GameFacts> games, record::ClassRanking ranking)
{
    beginResetModel();
    games_ = std::move(games);
    ranking_ = std::move(ranking);
    texts_.clear();
    for (const record::ClassRow& row : ranking_.rows) {
        std::array<QString, columns> cells;
        for (int c = 0; c < columns; ++c) cells[std::size_t(c)] = textOf(row, c);
        texts_.push_back(std::move(cells));
    }
    // Views read the model again at this point, so the texts have to be complete before it.
    endResetModel();
}

int ClassTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no cell has children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(ranking_.rows.size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Column::columns);
}

QString ClassTableModel::heading(int column)
{
    switch (column) {
    case posto: return QStringLiteral("Posto");
    case file: return QStringLiteral("File");
    case lezione: return QStringLiteral("Lezione");
    case giorni: return QStringLiteral("Giorni");
    case profitto: return QStringLiteral("Profitto (€)");
    case servizio: return QStringLiteral("Livello di servizio (%)");
    case consigliere: return QStringLiteral("Profitto del consigliere (€)");
    case migliore: return QStringLiteral("%1 (€)").arg(bestPlanHeading());
    case quota: return QStringLiteral("Quota del meglio (%)");
    case segnalazioni: return QStringLiteral("Segnalazioni");
    default: return {};
    }
}

QString ClassTableModel::text(int row, int column) const
{
    // Out of range gives an empty text, as does every cell before the first class is shown.
    if (row < 0 || std::size_t(row) >= texts_.size() || column < 0 || column >= columns) return {};
    return texts_[std::size_t(row)][std::size_t(column)];
}

// Reads games_ through the index in the row, so showClass sets games_ before calling it. For a
// file that was not replayed the figures stay blank and the flags' cell gives the reason.
QString ClassTableModel::textOf(const record::ClassRow& r, int column) const
{
    const record::GameFacts& game = games_[r.game];
    switch (column) {
    // Games listed apart have no place above 0, and their cell stays blank rather than showing a
    // 0.
    case posto: return r.place > 0 ? QString::number(r.place) : QString();
    case file: return QFileInfo(QFile::decodeName(QByteArray::fromStdString(game.file))).fileName();
    case lezione: return fromUtf8(r.lesson);
    case giorni: return fromUtf8(r.days);
    case profitto: return game.replayed() ? figure(summaryLines(game.summary), "Profitto") : QString();
    case servizio: return game.replayed() ? figure(summaryLines(game.summary), "livello_servizio") : QString();
    case consigliere: return game.replayed() ? figure(summaryLines(game.summary), "Profitto_consigliere") : QString();
    // Three cases: blank for a file not replayed, the mark while the plan is awaited, then the
    // figure.
    case migliore:
        if (!game.replayed()) return {};
        if (!game.best) return planning();
        return figure(game.best->figures, "Profitto_migliore");
    case quota:
        if (!game.replayed()) return {};
        if (!game.best) return planning();
        // The share can be missing even when the plan is known, and the cell is then blank.
        return r.share ? fromUtf8(moneyText(*r.share).str()) : QString();
    case segnalazioni: return game.replayed() ? fromUtf8(record::joinedFlags(r)) : fromUtf8(game.problem);
    default: return {};
    }
}

QVariant ClassTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const record::ClassRow& r = ranking_.rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return text(index.row(), index.column());
    case Qt::ToolTipRole:
        // The cell has the bare file name; the tooltip gives the whole path, which tells apart
        // files of the same name.
        if (index.column() == file)
            return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(games_[r.game].file)));
        if (index.column() == segnalazioni || index.column() == lezione) return text(index.row(), index.column());
        // Waiting is recognised by the text of the cell itself, so the mark must stay one that no
        // finished figure can equal.
        if ((index.column() == migliore || index.column() == quota) && text(index.row(), index.column()) == planning())
            return QStringLiteral("Calcolo del meglio possibile…");
        return {};
    case Qt::TextAlignmentRole:
        // The same three columns are named in isWords for the report; a change here belongs there
        // too.
        if (index.column() == file || index.column() == lezione || index.column() == segnalazioni)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Tested before the grey, since a broken file is not ranked either and would otherwise
        // lose its red. Its other cells fall through to the grey.
        if (r.standing == record::Standing::broken && index.column() == segnalazioni)
            return QBrush(QColor(0xA0, 0x10, 0x10));
        if (r.standing != record::Standing::ranked) return QBrush(QColor(0x60, 0x60, 0x60));
        return {};
    case Qt::BackgroundRole:
        if (r.standing != record::Standing::ranked) return QBrush(QColor(0xEE, 0xEE, 0xEE));
        return {};
    default: return {};
    }
}

// In the window a long heading goes on two lines, so that the figures' columns stay narrow and
// the flags keep their room.
QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    QString text = heading(section);
    // Breaks at the space nearest the middle. "Livello di servizio (%)" has 23 characters, so the
    // middle is 11; of the spaces at 7, 10 and 19 the one at 10 wins, giving "Livello di" over
    // "servizio (%)". "Profitto (€)", with 12, stays on one line, as does a heading without a
    // space.
    if (text.size() > 14) {
        const qsizetype middle = text.size() / 2;
        qsizetype best = -1;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle))) best = i;
        if (best > 0) text[best] = QLatin1Char('\n');
    }
    return text;
}

}  // namespace velisca::ui
