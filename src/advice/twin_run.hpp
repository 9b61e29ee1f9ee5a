// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/day_book.hpp"
#include "model/day_follower.hpp"
#include "model/game.hpp"

namespace velisca {

// The advisor's twin: from the confirmation on, the same live scenario played on a board of
// its own by the reorder advisor and the day step, one day each time the player's clock
// advances, with its own day book. It is quiet: no message, no vehicle, no draw from the
// demand generator, and it never touches the player's board or messages.
//
// Demand: the twin's shops meet the customers the player's met. On a "variabili" or "casuali"
// day that is the demand the player's day drew; "fisse" and any other kind follow their own
// rule, which draws nothing. When the player's day stopped before its sale, the player's shops
// met no customer that day, and neither do the twin's, whatever the kind (demand 0, nothing
// sold or lost).
//
// Its scenario is the player's, read at each use: before each of its days the twin takes over
// every scenario text the player changed since its last day, so it sees what the player's day
// saw. Its errors are shown to nobody. One of its day step stops its day after the clock moved
// and stays in its book (row and message); one of the advisor, as in automatic play, comes
// before the day step, so that day is not played and the twin's clock stays a day behind. The
// twin goes on with its next day either way.
class TwinRun final : public DayFollower {
public:
    explicit TwinRun(const Scenario& live);
    ~TwinRun() override;

    // The confirmation, on the twin's own fresh board: initial stocks, Ven_F and the hints.
    // A new book begins. Raises nothing (the player's confirmation read the same texts first).
    void restart();

    void followDay(const DayFacts& playerDay) override;

    const DayBook& book() const override { return game_.book; }
    DayBook& book() override { return game_.book; }
    const Board& board() const override { return game_.board; }

private:
    class QuietHost;
    void takeOverScenario();

    const Scenario& live_;
    std::uint64_t scenarioSeen_ = 0;
    std::unique_ptr<QuietHost> host_;
    Game game_;
};

// The twin of a game, null before its first confirmation.
inline TwinRun* twinOf(Game& game) { return static_cast<TwinRun*>(game.twin.get()); }
inline const TwinRun* twinOf(const Game& game) { return static_cast<const TwinRun*>(game.twin.get()); }

}  // namespace velisca
