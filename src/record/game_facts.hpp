// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/day_book.hpp"
#include "model/day_facts.hpp"
#include "model/run_summary.hpp"
#include "model/scenario.hpp"
#include "plan/order_plan.hpp"
#include "record/lesson_identity.hpp"
#include "record/record_seal.hpp"

namespace velisca::record {

// The 41 scenario texts, in scenario order.
using ScenarioTextsInOrder = std::array<std::string, scenarioSize>;

struct BestOfDemand;

// What a recorded game tells about itself, found by replaying it from a fresh game (a default
// scenario and board, the demand generator at seed 0 until the file seeds it), never by
// believing a line of it: every line a student could edit is only a move that the replay makes.
// The game described is the last run of the file, from its confirmation (or its "Nuova") on.
struct GameFacts {
    std::string file;  // as it was named

    // Why the file tells no game, in Italian: "riga 12: non è un comando: …", "non è una partita
    // registrata: …". Empty when the game replayed. A problem on the file's last line, which ends
    // without a line end, may be a file still being written (problemAtEnd).
    std::string problem;
    long problemLine = 0;
    bool problemAtEnd = false;

    // The lesson the game says it was played from (the record's header, or the lesson fields of
    // a script), and the fingerprint of the scenario that started the run described: the two
    // fingerprints agree when the run was played on the lesson's scenario.
    std::optional<LessonIdentity> lesson;
    std::string fingerprint;

    // The scenario confirmed at each confirmation, in order, and the one that started the run
    // described (days are recorded from a confirmation on).
    std::vector<ScenarioTextsInOrder> confirmations;
    ScenarioTextsInOrder scenario;
    // Scenario texts set during the run described, after its confirmation, in file order.
    std::vector<std::pair<ScenarioKey, std::string>> textsDuringRun;

    std::int64_t days = 0;                      // days played of the run (its day book)
    std::optional<std::int32_t> durata;         // the run's length, when its text is a whole number
    bool finished = false;                      // giorno has reached durata
    int advisorRuns = 0;                        // "S" presses during the run
    std::optional<std::int64_t> automaticFrom;  // the day automatic play began on, if it ran
    int restarts = 0;  // runs that played days before the one described ("Nuova", a new confirmation)
    std::vector<std::int64_t> stoppedDays;  // the days an error stopped, in order

    RunSummary summary;                 // the player's run beside the advisor's twin
    std::vector<double> profit;         // the profit at the end of each day of the run
    std::vector<double> advisorProfit;  // the same for the advisor's twin
    // The demand each day of the run met, shops 1 to 4, as the best plan meets it: "fisse"
    // from the scenario, "variabili" and "casuali" what the day drew (sold and missed).
    std::vector<GivenDemand> demand;
    // The orders the run dispatched, day by day: a start of the best plan on its demand, which
    // therefore never earns less than the game (none when the book no longer held every day).
    std::optional<plan::OrderPlan> orders;
    // "Il meglio possibile" on the same scenario and demand, once planned (planClass): games
    // that met the same demand share it. Null until then.
    std::shared_ptr<const BestOfDemand> best;

    // What the file is as a record: whole, cut short (its closing line is missing) or changed
    // since the game wrote it; a script written by hand is no record.
    RecordState record = RecordState::notARecord;

    bool replayed() const { return problem.empty(); }
    // A file that may still be being written or copied: cut in the middle of its last line, or
    // a record without its closing line yet.
    bool mayStillGrow() const { return problemAtEnd || record == RecordState::incomplete; }
};

// The profit at the end of each day of a book, as its Profitto shows it (0 where it is empty).
std::vector<double> cumulativeProfit(const DayBook& book);

// Recorded games larger than this are no game of a class: a year of days is some tens of KB.
inline constexpr std::int64_t largestRecordedGame = 16 * 1024 * 1024;
// A replay stops past this many days in all: a file that plays longer is no game of a class.
inline constexpr std::int64_t mostDaysReplayed = 100'000;

// Replays the recorded game in the file. Reads only a plain file no larger than
// largestRecordedGame, so a folder, a named pipe or a device gives its reason at once. The
// demand generator is the calling thread's: games replay side by side on several threads.
// A replay that would play more than dayLimit days in all stops there with its reason.
GameFacts replayGameFile(const std::string& path, std::int64_t dayLimit = mostDaysReplayed);
// The same for a text already read, named name.
GameFacts replayGameText(const std::string& name, std::string text, std::int64_t dayLimit = mostDaysReplayed);

}  // namespace velisca::record
