#include "model/day_step.hpp"

#include "model/day_stages.hpp"
#include "model/errors.hpp"

namespace velisca {

void calcoloClick(Game& game)
{
    using namespace dayStage;
    if (runIsOver(game)) {
        game.host.showMessage(messages::simulationOver);
        return;
    }
    advanceClock(game);
    receiveArrivals(game);
    dispatchShopOrders(game);
    dispatchWarehouseOrders(game);
    setDayDemand(game);
    const AccountInputs prices = readAccountInputs(game);
    const DaySales sold = sellAtShops(game);
    bookAccounts(game, prices, sold);
    placeVehicles(game);
    game.host.dayPlayed();
}

}  // namespace velisca
