// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "model/board.hpp"
#include "model/day_book.hpp"
#include "model/day_facts.hpp"
#include "model/day_follower.hpp"
#include "model/host.hpp"
#include "model/scenario.hpp"

namespace velisca {

// One game: the scenario, the board, and whoever shows them. Every operation reads what it
// needs from the two records and writes back at once; nothing else is kept between operations.
//
// Beside them the game keeps the record of the run, which only observes: the confirmation
// starts a new day `book`, every day step whose clock moves adds its row, and New game stops
// it. The confirmation also starts the advisor's `twin` (created at the first confirmation,
// restarted in place at each later one, so a pointer to it or to its book stays valid for the
// life of the game; null before the first confirmation). A window or the command line that
// owns a Game therefore reads game.book and game.twin->book() with no wiring of its own.
struct Game {
    explicit Game(Host& h) : host(h) {}

    Scenario scenario;
    Board board;
    Host& host;

    DayFacts day;  // what the current or last day step did, filled in by its stages
    DayBook book;
    std::unique_ptr<DayFollower> twin;
};

}  // namespace velisca
