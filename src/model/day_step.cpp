// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/day_step.hpp"

#include "model/day_stages.hpp"
#include "model/errors.hpp"

namespace velisca {

namespace {

// The stages from the clock on. `given` is the demand of a quiet day, null for the player's.
void playDay(Game& game, const GivenDemand* given, bool customersCame, bool moveVehicles)
{
    using namespace dayStage;
    advanceClock(game);
    receiveArrivals(game);
    dispatchShopOrders(game);
    dispatchWarehouseOrders(game);
    setDayDemand(game, given, customersCame);
    const AccountInputs prices = readAccountInputs(game);
    // A quiet day that meets no customer sells nothing.
    const DaySales sold = customersCame ? sellAtShops(game) : DaySales{};
    bookAccounts(game, prices, sold);
    if (moveVehicles) placeVehicles(game);
}

// Once the clock has moved the day has its row, also when an error stops it: the row holds what
// the error left and the message as the error box shows it. The error itself goes on unchanged
// to whoever shows it; the twin follows the day either way.
void playRecordedDay(Game& game, const GivenDemand* given, bool customersCame, bool moveVehicles)
{
    game.day = DayFacts();
    const std::uint64_t clockBefore = game.board.stamp(BoardKey::giorno);
    try {
        playDay(game, given, customersCame, moveVehicles);
    } catch (const GameError& error) {
        if (game.board.stamp(BoardKey::giorno) != clockBefore) {
            game.book.record(game.board, game.day, error.message() + ".");
            if (game.twin) game.twin->followDay(game.day);
        }
        throw;
    }
    game.book.record(game.board, game.day, {});
    if (game.twin) game.twin->followDay(game.day);
}

}  // namespace

void calcoloClick(Game& game)
{
    if (dayStage::runIsOver(game)) {
        game.host.showMessage(messages::simulationOver);
        return;
    }
    playRecordedDay(game, nullptr, true, true);
    game.host.dayPlayed();
}

bool playQuietDay(Game& game, const GivenDemand& given, bool customersCame)
{
    if (dayStage::runIsOver(game)) return false;
    playRecordedDay(game, &given, customersCame, false);
    return true;
}

}  // namespace velisca
