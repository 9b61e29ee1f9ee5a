// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/day_facts.hpp"

namespace velisca {

class Board;
class DayBook;

// A run played beside the player's and told of every day the player's clock advanced (the
// advisor's twin, built by the decision support). It keeps its own board and its own day book;
// it never shows anything and never touches the player's board, generator or messages.
class DayFollower {
public:
    virtual ~DayFollower() = default;

    // The player's day has ended, complete or stopped by an error after its clock moved.
    // Never raises a game error: a failure of the follower's own day stays in its own book.
    virtual void followDay(const DayFacts& playerDay) = 0;

    virtual const DayBook& book() const = 0;
    virtual DayBook& book() = 0;
    virtual const Board& board() const = 0;
};

}  // namespace velisca
