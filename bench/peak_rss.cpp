// SPDX-License-Identifier: GPL-3.0-or-later
// Peak resident memory of the model after automatic play of the whole default 200-day run.
#include <sys/resource.h>

#include <iostream>

#include "advice/automatic_play.hpp"
#include "bench_host.hpp"
#include "default_runs.hpp"

int main()
{
    velisca::bench::BenchHost host;
    velisca::Game game(host);
    velisca::bench::startDefaultRun(game);
    velisca::AutomaticoClick(game);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << "peak RSS after automatic play of the default run (day " << game.board.text(velisca::BoardKey::giorno)
              << "): " << usage.ru_maxrss / 1024.0 << " MB\n";
}
