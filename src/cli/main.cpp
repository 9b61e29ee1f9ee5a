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
#include "plan/played_orders.hpp"
#include "record/class_table.hpp"
#include "record/file_identity.hpp"
#include "record/lesson_file.hpp"
#include "record/record_seal.hpp"
#include "record/output_file.hpp"
#include "record/script_file.hpp"
#include "record/script_runner.hpp"
#include "model/day_book_csv.hpp"
#include "model/run_summary.hpp"

namespace {

using velisca::record::OutputFile;

// Runs every line of one script; false, after one line on standard error, at a line that is
// no command.
bool runScript(velisca::record::ScriptRunner& runner, const velisca::record::ScriptFile& script, std::ostream& out)
{
    // Only script errors are turned into a message here. Standard output is flushed first, so that
    // what the earlier lines printed comes before the error when both streams share a terminal.
    try {
        runner.run(script);
        return true;
    } catch (const velisca::record::ScriptError& error) {
        out.flush();
        std::cerr << "velisca-cli: " << error.what() << '\n';
        return false;
    }
}

// The defaults describe a plain run. classBestPlans starts true because its option can only switch
// it off, and play uses that to tell whether --no-best-plan was given.
struct Options {
    bool trace = false;
    bool summary = false;
    bool classTable = false;
    bool summaryColumns = false;
    bool classBestPlans = true;
    bool bestPlan = false;
    std::optional<double> bestPlanSeconds;  // the planner's own limit when not given
    velisca::CsvForm form = velisca::CsvForm::game;
    std::optional<std::string> csv, advisorCsv, bestPlanCsv;
    std::vector<std::string> files;
};

// A day book's table: the file and the stream that fills it as the days are played.
struct Table {
    // The order of the members matters: they are destroyed in reverse, so the rows go before the
    // file whose stream they were given.
    std::unique_ptr<OutputFile> file;
    std::unique_ptr<velisca::DayBookCsvStream> rows;
};

// An empty result has two meanings, no table asked for or a table that could not be opened, and
// only the second sets failed. The flag is never cleared here, so one variable can serve several
// calls.
std::optional<Table> openTable(const std::optional<std::string>& path, velisca::CsvForm form, bool& failed)
{
    if (!path) return std::nullopt;
    std::string reason;
    Table table;
    table.file = OutputFile::open(*path, reason);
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
    // A table nobody asked for counts as written, so the caller can finish all of them without
    // checking which exist.
    if (!table) return true;
    std::string reason;
    if (table->file->finish(reason)) return true;
    std::cerr << "velisca-cli: cannot write " << table->file->path() << ": " << reason << '\n';
    return false;
}

// A table may replace neither a script nor the other table: names are compared as files.
bool tablesReplaceNothing(const Options& options, const std::vector<velisca::record::ScriptFile>& scripts)
{
    // The pairs point at the paths inside options, which must outlive this list. The option names
    // are kept beside them for the messages.
    const std::vector<std::pair<const char*, const std::optional<std::string>*>> tables = {
        {"--csv", &options.csv}, {"--advisor-csv", &options.advisorCsv}, {"--best-plan-csv", &options.bestPlanCsv}};
    for (const auto& [option, path] : tables) {
        if (!*path) continue;
        const auto table = velisca::record::identityOf(**path);
        for (const velisca::record::ScriptFile& script : scripts) {
            // Without an identity on both sides there is nothing to compare, so such a pair is
            // passed over and not refused.
            if (!table || !script.identity() || !(*table == *script.identity())) continue;
            std::cerr << "velisca-cli: " << option << ' ' << **path << " is the script " << script.name()
                      << ": the table would replace it\n";
            return false;
        }
    }
    // Starting b after a compares each pair once: with three tables, 0-1, 0-2 and 1-2.
    for (std::size_t a = 0; a < tables.size(); ++a)
        for (std::size_t b = a + 1; b < tables.size(); ++b) {
            const auto& [first, one] = tables[a];
            const auto& [second, other] = tables[b];
            if (!*one || !*other || !velisca::record::sameFile(**one, **other)) continue;
            std::cerr << "velisca-cli: " << first << ' ' << **one << " and " << second << ' ' << **other
                      << " name the same file\n";
            return false;
        }
    return true;
}

// The best plan of the run as it stands: its summary lines, and its day book into its table.
// A scenario the game cannot play gives the game's own message and no plan.
bool printBestPlan(const velisca::Game& game, const Options& options, std::optional<Table>& table, std::ostream& out)
{
    namespace plan = velisca::plan;
    // The result lives outside the try block because everything that may raise a game error is
    // done before the first summary line or row is written. A failure therefore leaves no
    // half-printed plan.
    std::optional<plan::BestPlanRun> run;
    try {
        plan::PlanProblem problem = plan::planProblem(game.scenario, plan::demandOfRun(game.scenario, &game.book));
        plan::PlanOptions planOptions;
        // When no time was given, the default already in planOptions is assigned back to itself.
        planOptions.seconds = options.bestPlanSeconds.value_or(planOptions.seconds);
        // The orders of the game just played, when they can be had, are handed to the planner as
        // one of its starting points.
        if (auto played = plan::playedOrders(game.book)) planOptions.starts.push_back(std::move(*played));
        plan::PlanWorker worker(problem, planOptions);
        run = plan::playBestPlans(problem, worker.wait());
    } catch (const velisca::GameError& error) {
        out.flush();
        std::cerr << "velisca-cli: no best plan: " << error.message() << ".\n";
        return false;
    }
    // With --best-plan-csv alone the plan is still worked out, but only its table is filled and no
    // summary lines appear.
    if (options.bestPlan)
        for (const velisca::SummaryLine& line : plan::bestPlanLines(*run, game.book))
            out << "summary: " << line.name << '=' << line.value << '\n';
    // The table's header is written when it is opened; the rows follow.
    if (table) {
        velisca::DayBookCsv rows(table->file->stream(), options.form);
        velisca::DayBook::Reader reader = run->best->book().reader();
        for (velisca::DayRow row; reader.next(row);) rows.writeRow(row);
    }
    return true;
}

// A number of seconds as typed after --best-plan-time ("2", "0.5").
std::optional<double> secondsOf(const std::string& text)
{
    // stod stops at the first character it cannot use, so the count of characters read has to
    // match the whole text: "2s" gives 2 with one character used out of two, and is refused.
    std::size_t used = 0;
    double seconds = 0;
    try {
        seconds = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The range test is written as a negation so that "nan", which stod accepts, is refused too:
    // every comparison with it is false.
    if (used != text.size() || !(seconds >= 0.01 && seconds <= 3600)) return std::nullopt;
    return seconds;
}

// A recorded game that is not what the game wrote is played all the same, as far as it goes.
void warnOfBrokenRecord(const velisca::record::ScriptFile& script)
{
    using velisca::record::RecordState;
    // Either warning goes to standard error only and leaves the exit status alone.
    const RecordState state = velisca::record::recordStateOf(script.text());
    if (state == RecordState::incomplete)
        std::cerr << "velisca-cli: " << script.name()
                  << ": the recorded game is \"incompleta\": its closing line is missing (the game stopped before "
                     "writing it, or the disk was full)\n";
    if (state == RecordState::modified)
        std::cerr << "velisca-cli: " << script.name()
                  << ": the recorded game is \"modificata\": it was changed after the game wrote it\n";
}

void printSummary(const velisca::Game& game, std::ostream& out)
{
    // The twin exists only after a confirmation. Before that the summary is made from the player's
    // book alone, with a null advisor.
    const velisca::DayBook* advisor = game.twin ? &game.twin->book() : nullptr;
    for (const velisca::SummaryLine& line : velisca::summaryLines(velisca::summarize(game.book, advisor)))
        out << "summary: " << line.name << '=' << line.value << '\n';
}

// The program's exit status once standard output has had everything: status, or 2 with one
// line on standard error when what it was given could not be written there.
int finishOutput(OutputFile& out, int status)
{
    // A failed write turns even a successful run into status 2, while a run that already failed
    // keeps its own status.
    std::string reason;
    if (out.finish(reason)) return status;
    std::cerr << "velisca-cli: cannot write to standard output: " << reason << '\n';
    return 2;
}

// Works in stages: options, then the checks between them, then reading the scripts, opening the
// tables, playing, and closing the tables. Every refusal before playing returns 2, so a mistake in
// the command line or in a file name is met before any game has run.
int play(int argc, char** argv, OutputFile& standardOutput)
{
    std::ostream& out = standardOutput.stream();
    Options options;
    // Arguments are taken from left to right and the first decisive one wins: --help returns at
    // once, but an unknown option before it is reported instead. When an option with a value is
    // repeated, the last value stays.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << velisca::record::usage();
            return 0;
        }
        if (argument == "--version") {
            out << velisca::record::versionText("velisca-cli");
            return 0;
        }
        if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--class") {
            options.classTable = true;
        } else if (argument == "--summary-columns") {
            options.summaryColumns = true;
        } else if (argument == "--no-best-plan") {
            options.classBestPlans = false;
        } else if (argument == "--summary") {
            options.summary = true;
        } else if (argument == "--csv-international") {
            options.form = velisca::CsvForm::international;
        } else if (argument == "--best-plan") {
            options.bestPlan = true;
        } else if (argument == "--best-plan-time") {
            // The bound is tested first because argv[argc] is a null pointer, from which no string
            // may be built.
            const std::optional<double> seconds = i + 1 < argc ? secondsOf(argv[i + 1]) : std::nullopt;
            if (!seconds) {
                std::cerr << "velisca-cli: --best-plan-time needs a number of seconds from 0.01 to 3600 (see --help)\n";
                return 2;
            }
            options.bestPlanSeconds = *seconds;
            // Steps over the number, which would otherwise be taken as the name of a script.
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
            // Only a double dash marks an option. A lone "-", or a word such as "-x", falls
            // through to the file names.
            std::cerr << "velisca-cli: unknown option " << argument << " (see --help)\n";
            return 2;
        } else {
            options.files.push_back(argument);
        }
    }

    if (options.classTable) {
        // These options concern a single played game. The number format and the planning time are
        // not refused, because the class table uses both.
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
        return velisca::record::writeClassTable(out, options.files, options.form, options.summaryColumns,
                                                options.classBestPlans, options.bestPlanSeconds) == 0
                   ? 0
                   : 2;
    }
    // Reached only without --class. If both options were given, the message names
    // --summary-columns.
    if (options.summaryColumns || !options.classBestPlans) {
        std::cerr << "velisca-cli: " << (options.summaryColumns ? "--summary-columns" : "--no-best-plan")
                  << " goes with --class (see --help)\n";
        return 2;
    }
    // From here on there is at least one script name, so the loops below never run on an empty
    // list.
    if (options.files.empty()) options.files.emplace_back("-");

    // Every script is read and checked, and every table opened, before the first line is played.
    std::vector<velisca::record::ScriptFile> scripts;
    try {
        for (const std::string& file : options.files) {
            scripts.push_back(velisca::record::ScriptFile::read(file));
            velisca::record::checkLessonFields(scripts.back());
        }
    } catch (const velisca::record::ScriptError& error) {
        std::cerr << "velisca-cli: " << error.what() << '\n';
        return 2;
    }
    // This has to come before openTable, while no table path has been touched yet.
    if (!tablesReplaceNothing(options, scripts)) return 2;
    for (const velisca::record::ScriptFile& script : scripts) warnOfBrokenRecord(script);
    // All the tables are tried before the flag is looked at, so each one that cannot be opened
    // gets its own line on standard error.
    bool failed = false;
    std::optional<Table> csv = openTable(options.csv, options.form, failed);
    std::optional<Table> advisorCsv = openTable(options.advisorCsv, options.form, failed);
    std::optional<Table> bestPlanCsv = openTable(options.bestPlanCsv, options.form, failed);
    if (failed) return 2;

    // The runner is given plain pointers to the row streams. The tables are declared before it and
    // so outlive it. A null pointer stands for a table that was not asked for.
    velisca::record::ScriptRunner runner(out, options.trace);
    runner.streamDays(csv ? csv->rows.get() : nullptr, advisorCsv ? advisorCsv->rows.get() : nullptr);

    bool played = true;
    // One runner plays all the scripts in the order given, so a later script goes on from the game
    // the earlier one left. The first script that fails ends the loop, and neither summary nor
    // best plan follows.
    for (const velisca::record::ScriptFile& script : scripts) {
        if (!runScript(runner, script, out)) {
            played = false;
            break;
        }
    }
    if (played && options.summary) printSummary(runner.game(), out);
    bool planned = true;
    if (played && (options.bestPlan || options.bestPlanCsv))
        planned = printBestPlan(runner.game(), options, bestPlanCsv, out);
    // Sends out the printed lines before the tables are finished, since that may still put
    // messages on standard error.
    out.flush();
    // The days played so far are written even when the script stopped early.
    const bool written = finishTable(csv) & finishTable(advisorCsv) & finishTable(bestPlanCsv);
    // The results were joined with & and not &&, which would have skipped the remaining tables
    // after the first failure. Success needs all three: scripts played to the end, the plan found
    // if asked for, and the tables written.
    return played && planned && written ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Before any file is opened, so that none takes the place of a missing standard output.
    const std::unique_ptr<OutputFile> standardOutput = OutputFile::standardOutput();
    // Set up before play, which is where the tables are opened.
    velisca::record::removeTemporaryFilesOnSignals();
    OutputFile::waitForPipeReaders(true);
    const int status = play(argc, argv, *standardOutput);
    // Comes after play has returned, when nothing more will be printed, so this one check covers
    // the help text, the summaries and the class table alike.
    return finishOutput(*standardOutput, status);
}
