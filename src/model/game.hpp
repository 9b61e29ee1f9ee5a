#pragma once

#include "model/board.hpp"
#include "model/host.hpp"
#include "model/scenario.hpp"

namespace velisca {

// One game: the scenario, the board, and whoever shows them. Every operation reads what it
// needs from the two records and writes back at once; nothing else is kept between operations.
struct Game {
    explicit Game(Host& h) : host(h) {}

    Scenario scenario;
    Board board;
    Host& host;
};

}  // namespace velisca
