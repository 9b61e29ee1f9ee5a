// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/class_table.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "model/text_forms.hpp"
#include "record/class_best_plans.hpp"
#include "record/class_replay.hpp"

namespace velisca::record {

namespace {

// Builds the class table as CSV text, with one list of column names driving both the heading and
// the rows. The overload that takes file names replays them, plans the best orders if asked, ranks
// the games and hands them to the other overload. Planning has to come before ranking, because
// rankClass reads each game's best plan for its share and its flags.
constexpr std::array<std::string_view, 3> leadingColumns = {"file", "lezione", "giorni"};
constexpr std::array<std::string_view, 3> leadingFigures = {"Profitto", "livello_servizio", "Profitto_consigliere"};
constexpr std::array<std::string_view, 2> bestFigures = {"Profitto_migliore", "quota_del_migliore"};
constexpr std::array<std::string_view, 3> moreBestFigures = {"limite_migliore", "livello_servizio_migliore",
                                                             "Profitto_migliore_senza_perdite"};

}  // namespace

// With both flags off there are 9 columns: 3 leading, 3 figures, segnalazioni, registrazione and
// errore. bestPlans alone makes 11, its two columns standing before segnalazioni.
std::vector<std::string> classTableColumns(bool summaryColumns, bool bestPlans)
{
    std::vector<std::string> columns(leadingColumns.begin(), leadingColumns.end());
    columns.insert(columns.end(), leadingFigures.begin(), leadingFigures.end());
    if (bestPlans) columns.insert(columns.end(), bestFigures.begin(), bestFigures.end());
    columns.emplace_back("segnalazioni");
    if (summaryColumns) {
        // A summary figure already placed among the leading ones is passed over, so it does not
        // get a second column.
        for (const std::string& name : summaryNames())
            if (std::find(leadingFigures.begin(), leadingFigures.end(), name) == leadingFigures.end())
                columns.push_back(name);
        if (bestPlans) columns.insert(columns.end(), moreBestFigures.begin(), moreBestFigures.end());
    }
    columns.emplace_back("registrazione");
    columns.emplace_back("errore");
    return columns;
}

void writeClassTable(std::ostream& out, const std::vector<GameFacts>& games, const ClassRanking& ranking, CsvForm form,
                     bool summaryColumns, bool bestPlans)
{
    const char separator = form == CsvForm::game ? ';' : ',';
    const std::vector<std::string> columns = classTableColumns(summaryColumns, bestPlans);
    // Asks fieldOf for one field per column, in column order. The heading and the rows both go
    // through here, which keeps them aligned.
    const auto writeLine = [&](auto&& fieldOf) {
        std::string line;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i != 0) line += separator;
            line += csvField(fieldOf(columns[i]), form);
        }
        out << line << "\r\n";
    };
    writeLine([](const std::string& column) { return std::string(column); });
    for (const ClassRow& row : ranking.rows) {
        // Rows come in table order but games in file order, so row.game is the link between them:
        // ranking must have been made from this same vector.
        const GameFacts& game = games[row.game];
        std::map<std::string, std::string, std::less<>> figures;
        if (game.replayed())
            for (SummaryLine& line : summaryLines(game.summary))
                figures.emplace(std::move(line.name), std::move(line.value));
        // emplace keeps the first value stored under a name, so a figure of the played game would
        // prevail over one of the best plan with the same name.
        if (game.best)
            for (const SummaryLine& line : game.best->figures) figures.emplace(line.name, line.value);
        if (row.share) figures.emplace("quota_del_migliore", moneyText(*row.share).str());
        const std::string flags = joinedFlags(row);
        writeLine([&](const std::string& column) -> std::string {
            if (column == "file") return game.file;
            if (column == "lezione") return row.lesson;
            if (column == "giorni") return row.days;
            if (column == "segnalazioni") return flags;
            if (column == "errore") return game.problem;
            if (column == "registrazione") return std::string(recordStateWord(game.record));
            // A figure the map lacks, such as quota_del_migliore for a game without a share, gives
            // an empty field, so the columns after it do not shift.
            const auto figure = figures.find(column);
            return figure == figures.end() ? std::string() : figure->second;
        });
    }
}

int writeClassTable(std::ostream& out, const std::vector<std::string>& files, CsvForm form, bool summaryColumns,
                    bool bestPlans, std::optional<double> planSeconds)
{
    std::vector<GameFacts> games = replayClass(files);
    // No callback and no stop flag: the call returns once planning is over. Without planSeconds,
    // planClass works out the time itself.
    if (bestPlans) planClass(games, {}, nullptr, planSeconds);
    writeClassTable(out, games, rankClass(games), form, summaryColumns, bestPlans);
    // Files that could not be replayed still have a row; with 3 files and 1 of them unreadable as
    // a game, the table has 3 rows and this returns 1.
    return static_cast<int>(std::count_if(games.begin(), games.end(), [](const GameFacts& g) { return !g.replayed(); }));
}

}  // namespace velisca::record
