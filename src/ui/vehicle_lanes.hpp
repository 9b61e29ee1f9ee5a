#pragma once

#include <array>

#include "model/host.hpp"
#include "model/nodes.hpp"

class QWidget;

namespace velisca::ui {

// The vehicles of the board and the four labels each carries ("Merce : ", the quantity,
// "Giorni  :", the days left), with their home positions along their tracks. Shop vehicles
// move down from the divider, warehouse A's vehicle left and warehouse B's right from the
// factory; the other coordinate never changes.
class VehicleLanes {
public:
    // Finds the movers and the tracks among the board's controls by their names.
    explicit VehicleLanes(QWidget& board);

    // The sixteen home positions: the top of each shop vehicle, the tops of the shops' quantity
    // and days rows (taken from shop 1's labels), and the left of each warehouse mover.
    void recordHomes();

    int trackLength(Track track) const;

    // Moves the node's five controls to offset pixels from home. A position outside the
    // coordinates a control can have stops with "Integer overflow" before anything moves.
    void place(Node node, int offset);

private:
    enum Mover { vehicle, quantityCaption, quantity, daysCaption, days };
    using Movers = std::array<QWidget*, 5>;

    std::array<Movers, 6> movers_{};  // by node, in day order
    QWidget* shopTrack_ = nullptr;
    std::array<QWidget*, 2> warehouseTracks_{};

    std::array<int, 4> shopVehicleTop_{};
    int quantityRowTop_ = 0;
    int daysRowTop_ = 0;
    std::array<std::array<int, 5>, 2> warehouseLeft_{};
};

}  // namespace velisca::ui
