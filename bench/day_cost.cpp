// SPDX-License-Identifier: GPL-3.0-or-later
// Plays days of a long automatic run with the day book and the twin on or off, for counting
// instructions under callgrind: velisca-day-cost alone|book|twin DAYS. scripts/bench.sh runs it
// for two numbers of days and prints the difference, so that start-up and confirmation cancel.
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "advice/advisor.hpp"
#include "advice/confirmation.hpp"
#include "bench_host.hpp"
#include "model/day_step.hpp"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: velisca-day-cost alone|book|twin DAYS\n";
        return 2;
    }
    const std::string_view mode = argv[1];
    const long days = std::strtol(argv[2], nullptr, 10);
    velisca::bench::BenchHost host;
    velisca::Game game(host);
    game.scenario.setText(velisca::ScenarioKey::durata, "1000000");
    velisca::confermaClick(game);
    if (mode == "alone") game.book.stopRecording();
    if (mode != "twin") game.twin.reset();
    for (long day = 0; day < days; ++day) {
        velisca::suggerimentoClick(game);
        velisca::calcoloClick(game);
    }
    std::cout << game.board.text(velisca::BoardKey::Profitto) << '\n';
}
