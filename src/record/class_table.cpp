// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/class_table.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "record/record_seal.hpp"
#include "record/script_file.hpp"
#include "record/script_runner.hpp"
#include "model/demand_generator.hpp"
#include "model/run_summary.hpp"

namespace velisca::cli {

namespace {

constexpr std::array<std::string_view, 5> leadingFigures = {"Profitto", "livello_servizio", "venduti", "persi",
                                                            "Profitto_consigliere"};

struct Row {
    std::string file;
    std::optional<Money> profit;  // what the rows are sorted by
    std::map<std::string, std::string, std::less<>> figures;
    std::string error;
    std::string_view recording;  // what the file is as a record: "integra", "incompleta", …
    bool played = true;          // false when the file could not be played
};

Row playGame(const std::string& path, std::int64_t dayLimit)
{
    Row row;
    row.file = path;
    // Each game on its own, whatever the order of the files: one that sets no seed starts from 0.
    demandGenerator::forgetQueuedReseeds();
    demandGenerator::reseedFromClockFromNowOn();
    demandGenerator::seed(0);
    std::ostringstream quiet;  // the game's messages and prints go nowhere
    ScriptRunner runner(quiet, false);
    // A game without end is stopped where the day book stops keeping days.
    runner.stopAfterDays(dayLimit);
    try {
        const ScriptFile script = ScriptFile::read(path);
        row.recording = recordStateWord(recordStateOf(script.text()));
        runner.run(script);
    } catch (const ScriptError& error) {
        row.error = error.what();
        row.played = false;
        return row;
    }
    const Game& game = runner.game();
    if (game.book.empty()) {
        row.error = path + ": no day was played";
        return row;
    }
    const RunSummary summary = summarize(game.book, game.twin ? &game.twin->book() : nullptr);
    row.profit = summary.player.profit;
    for (SummaryLine& line : summaryLines(summary)) row.figures.emplace(std::move(line.name), std::move(line.value));
    return row;
}

}  // namespace

std::vector<std::string> classTableColumns()
{
    std::vector<std::string> columns = {"file"};
    columns.insert(columns.end(), leadingFigures.begin(), leadingFigures.end());
    for (const std::string& name : summaryNames())
        if (std::find(leadingFigures.begin(), leadingFigures.end(), name) == leadingFigures.end())
            columns.push_back(name);
    columns.emplace_back("registrazione");
    columns.emplace_back("errore");
    return columns;
}

int writeClassTable(std::ostream& out, const std::vector<std::string>& files, CsvForm form, std::int64_t dayLimit)
{
    std::vector<Row> rows;
    rows.reserve(files.size());
    for (const std::string& file : files) rows.push_back(playGame(file, dayLimit));
    // The highest profit first; games without a profit after them, in the order given.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.profit && b.profit) return *a.profit > *b.profit;
        return a.profit.has_value() && !b.profit.has_value();
    });

    const char separator = form == CsvForm::game ? ';' : ',';
    const std::vector<std::string> columns = classTableColumns();
    const auto writeLine = [&](auto&& fieldOf) {
        std::string line;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i != 0) line += separator;
            line += csvField(fieldOf(columns[i]), form);
        }
        out << line << "\r\n";
    };
    writeLine([](const std::string& column) -> std::string_view { return column; });
    int failed = 0;
    for (const Row& row : rows) {
        if (!row.played) ++failed;
        writeLine([&row](const std::string& column) -> std::string_view {
            if (column == "file") return row.file;
            if (column == "errore") return row.error;
            if (column == "registrazione") return row.recording;
            const auto figure = row.figures.find(column);
            return figure == row.figures.end() ? std::string_view() : std::string_view(figure->second);
        });
    }
    return failed;
}

}  // namespace velisca::cli
