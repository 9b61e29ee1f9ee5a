// SPDX-License-Identifier: GPL-3.0-or-later
// The model's instructions, counted by callgrind: run under
//   valgrind --tool=callgrind --collect-atstart=no velisca-model-instructions
// Each counted stretch is written out as its own dump, named after what it counts and how many
// times; scripts/bench.sh divides. Outside callgrind the program only plays.
#include <valgrind/callgrind.h>

#include <string>

#include "advice/automatic_play.hpp"
#include "bench_host.hpp"
#include "default_runs.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"

namespace velisca::bench {
namespace {

constexpr int steps = 1000;

void dump(const std::string& what) { CALLGRIND_DUMP_STATS_AT(what.c_str()); }

// One day step from the same board each time, as the timed benchmark plays it; putting the
// board back is not counted.
void dayStepWithOrdersInFlight(std::string_view demandKind)
{
    BenchHost host;
    Game game(host);
    const Board inFlight = boardWithOrdersInFlight(game, demandKind);
    for (int i = 0; i < steps; ++i) {
        game.board = inFlight;
        CALLGRIND_TOGGLE_COLLECT;
        calcoloClick(game);
        CALLGRIND_TOGGLE_COLLECT;
    }
    dump("day step with orders in flight, " + std::string(demandKind) + ": " + std::to_string(steps));
}

// Automatic play from day 0, advisor and day step every day: the model alone, or with the day
// book and the advisor's twin as a confirmed run has them.
void automaticRun(std::string_view durata, bool bookAndTwin)
{
    BenchHost host;
    Game game(host);
    game.scenario.setText(ScenarioKey::durata, durata);
    startDefaultRun(game);
    if (!bookAndTwin) {
        game.book.stopRecording();
        game.twin.reset();
    }
    CALLGRIND_TOGGLE_COLLECT;
    AutomaticoClick(game);
    CALLGRIND_TOGGLE_COLLECT;
    const int days = game.board.whole(BoardKey::giorno);
    dump("automatic play of a " + std::to_string(days) + "-day run, model only" +
         (bookAndTwin ? " with the day book and the twin" : "") + ", a day: " + std::to_string(days));
}

}  // namespace
}  // namespace velisca::bench

int main()
{
    velisca::bench::dayStepWithOrdersInFlight("fisse");
    velisca::bench::dayStepWithOrdersInFlight("variabili");
    velisca::bench::automaticRun("200", false);
    velisca::bench::automaticRun("10000", false);
    velisca::bench::automaticRun("200", true);
    velisca::bench::automaticRun("10000", true);
}
