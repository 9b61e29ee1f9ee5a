// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/report_command.hpp"

#include <QFileInfo>
#include <QString>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "model/day_book.hpp"
#include "model/errors.hpp"
#include "plan/best_plan_summary.hpp"
#include "plan/plan_worker.hpp"
#include "plan/played_orders.hpp"
#include "record/file_identity.hpp"
#include "record/output_file.hpp"
#include "record/record_seal.hpp"
#include "record/script_file.hpp"
#include "record/script_runner.hpp"
#include "ui/debrief/run_report.hpp"
#include "ui/files/lesson_title.hpp"

namespace velisca::ui {

namespace {

constexpr const char* usage = "usage: velisca [--report OUT.pdf SCRIPT]";

// The game's messages of a script (what the window would show in boxes) are not the report's.
class Discarded final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

}  // namespace

bool asksForReport(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--report") == 0) return true;
    return false;
}

int writeReportOfScript(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], "--report") != 0 || std::strlen(argv[2]) == 0 || std::strlen(argv[3]) == 0) {
        std::cerr << "velisca: --report needs the report's file and the script to play\n" << usage << '\n';
        return 2;
    }
    const std::string out = argv[2];
    const std::string script = argv[3];
    // The report may not replace the script it is made of.
    if (record::identityOf(script) && record::sameFile(out, script)) {
        std::cerr << "velisca: the report " << out << " is the script " << script << ": it would replace it\n";
        return 2;
    }
    Discarded discarded;
    std::ostream messages(&discarded);
    record::ScriptRunner runner(messages, false);
    // A game of more days than the day book keeps is not a report's.
    runner.stopAfterDays(std::int64_t(DayBook::defaultLimit));
    record::RecordState state = record::RecordState::notARecord;
    // The script is read whole and checked as velisca-cli reads it, then played line by line.
    ReportHeading heading;
    try {
        const record::ScriptFile file = record::ScriptFile::read(script);
        heading = {QFileInfo(QString::fromLocal8Bit(script.c_str())).fileName(), lessonTitleOf(file), {}};
        state = record::recordStateOf(file.text());
        runner.run(file);
    } catch (const record::ScriptError& error) {
        std::cerr << "velisca: " << error.what() << '\n';
        return 2;
    }
    // The best plans of the days played, beside the player and the advisor; a scenario the
    // game cannot plan gives a report without them, and says why.
    std::optional<plan::BestPlanRun> plans;
    try {
        const Game& game = runner.game();
        // As in the window: the plans of the days played, fixed demand being known for more.
        std::vector<GivenDemand> demand = plan::demandOfRun(game.scenario, &game.book);
        const auto days = std::size_t(game.book.daysRecorded());
        if (demand.size() > days) demand.resize(days);
        if (days > 0) {
            const plan::PlanProblem problem = plan::planProblem(game.scenario, std::move(demand));
            plan::PlanOptions options;
            if (auto played = plan::playedOrders(game.book)) options.starts.push_back(std::move(*played));
            plan::PlanWorker worker(problem, options);
            plans = plan::playBestPlans(problem, worker.wait());
        }
    } catch (const GameError& error) {
        std::cerr << "velisca: no best plan in the report: " << error.message() << ".\n";
    }
    const QString path = QString::fromLocal8Bit(out.c_str());
    // A command waits for the reader of a pipe it is told to write to.
    record::OutputFile::waitForPipeReaders(true);
    const std::string_view word =
        state == record::RecordState::whole ? std::string_view() : record::recordStateWord(state);
    heading.recordState = QString::fromLatin1(word.data(), qsizetype(word.size()));
    if (const std::optional<QString> reason = writeReport(path, runner.game(), heading, plans ? &*plans : nullptr)) {
        std::cerr << "velisca: cannot write " << out << ": " << reason->toStdString() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace velisca::ui
