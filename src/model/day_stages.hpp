// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "model/game.hpp"
#include "model/money.hpp"

// The stages of one day step, in the order in which the day step runs them.
namespace velisca::dayStage {

// True once giorno has reached durata: the run is over and the day is not played.
bool runIsOver(const Game& game);
void advanceClock(Game& game);
void receiveArrivals(Game& game);
void dispatchShopOrders(Game& game);
void dispatchWarehouseOrders(Game& game);
// The day's demand: drawn, fixed or yesterday's by the kind of demand. A quiet day passes the
// demand it meets in `given`, which then replaces the draw and the reseeding. A quiet day whose
// customers did not come shows no demand (the shops then do not sell).
void setDayDemand(Game& game, const GivenDemand* given = nullptr, bool customersCame = true);

// The scenario values that the accounts use, read before the first shop sells, so that a
// value that does not convert stops the day before any piece is sold without being booked.
struct AccountInputs {
    Money R_pezzo;
    Money C_pezzo;
    std::int32_t anno = 0;
    std::array<Money, 6> C_scorte{};  // holding rates in day order
};
AccountInputs readAccountInputs(const Game& game);

// Pieces sold today by shops 1 to 4.
using DaySales = std::array<std::int32_t, 4>;
DaySales sellAtShops(Game& game);

void bookAccounts(Game& game, const AccountInputs& inputs, const DaySales& sold);
void placeVehicles(Game& game);

}  // namespace velisca::dayStage
