// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "advice/twin_run.hpp"
#include "model/errors.hpp"
#include "plan/best_plan_summary.hpp"
#include "plan/plan_worker.hpp"
#include "record/class_table.hpp"
#include "record/lesson_file.hpp"
#include "record/output_file.hpp"
#include "record/script_file.hpp"
#include "record/script_runner.hpp"
#include "model/day_book_csv.hpp"
#include "model/run_summary.hpp"

namespace {

// Runs every line of one script; false after a line that is no command.
bool runScript(velisca::cli::ScriptRunner& runner, const velisca::cli::ScriptFile& script)
{
    for (const velisca::cli::NumberedLine& line : script.lines()) {
        try {
            runner.run(script.read(line));
        } catch (const velisca::cli::ScriptError& error) {
            std::cout.flush();
            std::cerr << "velisca-cli: " << error.what() << '\n';
            return false;
        }
    }
    return true;
}

struct Options {
    bool trace = false;
    bool summary = false;
    bool classTable = false;
    bool bestPlan = false;
    double bestPlanSeconds = velisca::plan::PlanOptions().seconds;
    velisca::CsvForm form = velisca::CsvForm::game;
    std::optional<std::string> csv, advisorCsv, bestPlanCsv;
    std::vector<std::string> files;
};

// A day book's table: the file and the stream that fills it as the days are played.
struct Table {
    std::unique_ptr<velisca::cli::OutputFile> file;
    std::unique_ptr<velisca::DayBookCsvStream> rows;
};

std::optional<Table> openTable(const std::optional<std::string>& path, velisca::CsvForm form, bool& failed)
{
    if (!path) return std::nullopt;
    std::string reason;
    Table table;
    table.file = velisca::cli::OutputFile::open(*path, reason);
    if (!table.file) {
        std::cerr << "velisca-cli: cannot write " << *path << ": " << reason << '\n';
        failed = true;
        return std::nullopt;
    }
    table.rows = std::make_unique<velisca::DayBookCsvStream>(table.file->stream(), form);
    return table;
}

// Gives a table its name; false, with one line on standard error, when it could not be written.
bool finishTable(std::optional<Table>& table)
{
    if (!table) return true;
    std::string reason;
    if (table->file->finish(reason)) return true;
    std::cerr << "velisca-cli: cannot write " << table->file->path() << ": " << reason << '\n';
    return false;
}

// The best plan of the run as it stands: its summary lines, and its day book into its table.
// A scenario the game cannot play gives the game's own message and no plan.
bool printBestPlan(const velisca::Game& game, const Options& options, std::optional<Table>& table)
{
    namespace plan = velisca::plan;
    std::optional<plan::BestPlanRun> run;
    try {
        plan::PlanProblem problem = plan::planProblem(game.scenario, plan::demandOfRun(game.scenario, &game.book));
        plan::PlanOptions planOptions;
        planOptions.seconds = options.bestPlanSeconds;
        plan::PlanWorker worker(problem, planOptions);
        run = plan::playBestPlans(problem, worker.wait());
    } catch (const velisca::GameError& error) {
        std::cout.flush();
        std::cerr << "velisca-cli: no best plan: " << error.message() << ".\n";
        return false;
    }
    if (options.bestPlan)
        for (const velisca::SummaryLine& line : plan::bestPlanLines(*run, game.book))
            std::cout << "summary: " << line.name << '=' << line.value << '\n';
    // The table's header is written when it is opened; the rows follow.
    if (table) {
        velisca::DayBookCsv rows(table->file->stream(), options.form);
        velisca::DayBook::Reader reader = run->best->book().reader();
        for (velisca::DayRow row; reader.next(row);) rows.writeRow(row);
    }
    return true;
}

void printSummary(const velisca::Game& game)
{
    const velisca::DayBook* advisor = game.twin ? &game.twin->book() : nullptr;
    for (const velisca::SummaryLine& line : velisca::summaryLines(velisca::summarize(game.book, advisor)))
        std::cout << "summary: " << line.name << '=' << line.value << '\n';
}

// A number of seconds as typed after --best-plan-time ("2", "0.5").
std::optional<double> secondsOf(const std::string& text)
{
    std::size_t used = 0;
    double seconds = 0;
    try {
        seconds = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != text.size() || !(seconds >= 0.01 && seconds <= 3600)) return std::nullopt;
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << velisca::cli::usage();
            return 0;
        }
        if (argument == "--version") {
            std::cout << velisca::cli::versionText("velisca-cli");
            return 0;
        }
        if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--class") {
            options.classTable = true;
        } else if (argument == "--summary") {
            options.summary = true;
        } else if (argument == "--csv-international") {
            options.form = velisca::CsvForm::international;
        } else if (argument == "--best-plan") {
            options.bestPlan = true;
        } else if (argument == "--best-plan-time") {
            const std::optional<double> seconds = i + 1 < argc ? secondsOf(argv[i + 1]) : std::nullopt;
            if (!seconds) {
                std::cerr << "velisca-cli: --best-plan-time needs a number of seconds from 0.01 to 3600 (see --help)\n";
                return 2;
            }
            options.bestPlanSeconds = *seconds;
            ++i;
        } else if (argument == "--csv" || argument == "--advisor-csv" || argument == "--best-plan-csv") {
            if (i + 1 == argc) {
                std::cerr << "velisca-cli: " << argument << " needs a file name (see --help)\n";
                return 2;
            }
            (argument == "--csv"           ? options.csv
             : argument == "--advisor-csv" ? options.advisorCsv
                                           : options.bestPlanCsv) = argv[++i];
        } else if (argument.starts_with("--")) {
            std::cerr << "velisca-cli: unknown option " << argument << " (see --help)\n";
            return 2;
        } else {
            options.files.push_back(argument);
        }
    }

    if (options.classTable) {
        if (options.trace || options.summary || options.csv || options.advisorCsv || options.bestPlan ||
            options.bestPlanCsv) {
            std::cerr << "velisca-cli: --class takes no --trace, --summary, --csv, --advisor-csv or --best-plan (see "
                         "--help)\n";
            return 2;
        }
        if (options.files.empty()) {
            std::cerr << "velisca-cli: --class needs the files of the games (see --help)\n";
            return 2;
        }
        const int failed = velisca::cli::writeClassTable(std::cout, options.files, options.form);
        std::cout.flush();
        return failed == 0 && std::cout ? 0 : 2;
    }
    if (options.files.empty()) options.files.emplace_back("-");

    // Every script is read and checked, and every table opened, before the first line is played.
    std::vector<velisca::cli::ScriptFile> scripts;
    try {
        for (const std::string& file : options.files) {
            scripts.push_back(velisca::cli::ScriptFile::read(file));
            velisca::cli::checkLessonFields(scripts.back());
        }
    } catch (const velisca::cli::ScriptError& error) {
        std::cerr << "velisca-cli: " << error.what() << '\n';
        return 2;
    }
    for (const auto& [a, b] :
         {std::pair{&options.csv, &options.advisorCsv}, std::pair{&options.csv, &options.bestPlanCsv},
          std::pair{&options.advisorCsv, &options.bestPlanCsv}}) {
        if (*a && *b && **a == **b) {
            std::cerr << "velisca-cli: two tables both name " << **a << '\n';
            return 2;
        }
    }
    bool failed = false;
    std::optional<Table> csv = openTable(options.csv, options.form, failed);
    std::optional<Table> advisorCsv = openTable(options.advisorCsv, options.form, failed);
    std::optional<Table> bestPlanCsv = openTable(options.bestPlanCsv, options.form, failed);
    if (failed) return 2;

    velisca::cli::ScriptRunner runner(std::cout, options.trace);
    runner.streamDays(csv ? csv->rows.get() : nullptr, advisorCsv ? advisorCsv->rows.get() : nullptr);

    bool played = true;
    for (const velisca::cli::ScriptFile& script : scripts) {
        if (!runScript(runner, script)) {
            played = false;
            break;
        }
    }
    if (played && options.summary) printSummary(runner.game());
    bool planned = true;
    if (played && (options.bestPlan || options.bestPlanCsv))
        planned = printBestPlan(runner.game(), options, bestPlanCsv);
    std::cout.flush();
    // The days played so far are written even when the script stopped early.
    const bool written = finishTable(csv) & finishTable(advisorCsv) & finishTable(bestPlanCsv);
    return played && planned && written ? 0 : 2;
}
