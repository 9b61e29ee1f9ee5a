// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/run_start.hpp"

#include "model/nodes.hpp"

namespace velisca {

namespace {

// Warehouses first, then the shops: the order of the scenario's stock fields.
constexpr std::array<ScenarioKey, 6> initialStocks = {ScenarioKey::Pos_Ma, ScenarioKey::Pos_Mb, ScenarioKey::Pos_N1,
                                                      ScenarioKey::Pos_N2, ScenarioKey::Pos_N3, ScenarioKey::Pos_N4};
// Must keep the same order as initialStocks, since startRun pairs the two lists by index.
constexpr std::array<BoardKey, 6> boardStocks = {BoardKey::Pos_Ma, BoardKey::Pos_Mb, BoardKey::Pos_N1,
                                                 BoardKey::Pos_N2, BoardKey::Pos_N3, BoardKey::Pos_N4};

}  // namespace

void startRun(const Scenario& scenario, Board& board)
{
    // Copies the texts without converting them, so this step does not depend on their being valid
    // amounts.
    for (std::size_t i = 0; i < initialStocks.size(); ++i)
        board.setText(boardStocks[i], scenario.text(initialStocks[i]));

    // Summed in a local and written only after the last stock is read, so a failed conversion
    // cannot leave a partial total in Ven_F.
    Money delivered;
    for (ScenarioKey stock : initialStocks) delivered += scenario.money(stock);
    board.setMoney(BoardKey::Ven_F, delivered);
}

}  // namespace velisca
