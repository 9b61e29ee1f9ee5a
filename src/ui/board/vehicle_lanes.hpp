// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <array>

#include "model/host.hpp"
#include "model/nodes.hpp"

class QWidget;

namespace velisca::ui {

class MovingUnit;

// The vehicles of the board and the four labels each carries ("Merce : ", the quantity,
// "Giorni  :", the days left), with their home positions along their tracks. Shop vehicles
// move down from the divider, warehouse A's vehicle left and warehouse B's right from the
// factory; the other coordinate never changes. Each vehicle and its labels travel as one
// moving unit, so that a day's move repaints one old and one new place per node.
class VehicleLanes {
public:
    // Finds the movers and the tracks among the board's controls by their names, and gathers
    // each node's five movers into its moving unit, where they keep their places on the board.
    explicit VehicleLanes(QWidget& board);

    // The home positions: the top of each shop's unit, the left of each warehouse's unit.
    void recordHomes();

    int trackLength(Track track) const;

    // Moves the node's five controls to offset pixels from home. A position outside the
    // coordinates a control can have stops with "Integer overflow" before anything moves.
    void place(Node node, int offset);

private:
    // A shop's unit stands in the shops' region of the board, under the controls of the shops.
    // Above its home (a lead time now shorter than the days left) it reaches over the divider,
    // out of the region: there it stands on the board itself, over the regions and under the
    // buttons, so that it is drawn whole.
    void placeShop(MovingUnit& unit, int top);
    QPoint regionOnBoard() const;

    QWidget& board_;
    std::array<MovingUnit*, 6> units_{};  // by node, in day order
    QWidget* shopRegion_ = nullptr;
    QWidget* overShopUnits_ = nullptr;  // in the region, the control just above the shops' units
    QWidget* overRegions_ = nullptr;    // on the board, the lowest of the buttons
    QWidget* shopTrack_ = nullptr;
    std::array<QWidget*, 2> warehouseTracks_{};

    std::array<int, 6> home_{};
};

}  // namespace velisca::ui
