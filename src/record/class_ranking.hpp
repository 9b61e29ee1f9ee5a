// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/money.hpp"
#include "record/game_facts.hpp"

namespace velisca::record {

// Where a game stands in the class table.
enum class Standing : std::uint8_t {
    ranked,  // a game of the class's lesson on its scenario, ranked against the others
    apart,   // another lesson or a changed scenario: listed apart, below
    broken,  // a file that tells no game: its row holds the reason
};

// One row of the class table, in the words a teacher reads.
struct ClassRow {
    std::size_t game = 0;  // its place among the games given
    Standing standing = Standing::broken;
    int place = 0;                   // 1, 2, … for the ranked games, in table order; 0 for the others
    bool clean = false;              // ranked without a flag that the run was helped, cut short or started again
    std::string lesson;              // the lesson's title, when the game names one
    std::string days;                // "120 di 120", "20 di 120"
    std::vector<std::string> flags;  // "scenario cambiato: Pos_N1, Pos_N2", "consigliere: 14 volte", …
    std::optional<Money> profit;
    std::optional<Money> advisorProfit;
    std::optional<Money> bestProfit;  // "il meglio possibile" on the same demand, once planned
    std::optional<Money> share;       // the profit as a share of it, in percent to two decimals
};

// The class as a teacher ranks it. The lesson of the class is the lesson most games name (a
// recorded game's header names the lesson it was played from, with a fingerprint of the lesson's
// scenario that the replay checks), or, when none names one, the scenario that most games started
// their run with (among equals, whatever the order of the files, the same one). A game of another lesson is listed apart; a
// game of the lesson whose every confirmation and every text set during the run keep the
// lesson's scenario is ranked, clean games first (finished,
// played by hand, never started again), each part by the share of the best possible profit on
// the game's own demand that the game reached, highest first (a game without a share yet
// after those with one, by profit); the others follow,
// apart, in the order of the files, and after them the files that tell no game.
struct ClassRanking {
    std::optional<ScenarioTextsInOrder> lesson;  // the scenario of the class's lesson
    std::string lessonTitle;                     // its title, when the games name a lesson
    std::vector<ClassRow> rows;                  // in table order
};

ClassRanking rankClass(const std::vector<GameFacts>& games);

// The flags of a game in one text, " · " between them.
std::string joinedFlags(const ClassRow& row);

}  // namespace velisca::record
