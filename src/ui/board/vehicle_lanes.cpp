// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/vehicle_lanes.hpp"

#include <QWidget>
#include <stdexcept>

#include "model/checked_math.hpp"
#include "ui/board/find_control.hpp"
#include "ui/board/lane_names.hpp"
#include "ui/widgets/moving_unit.hpp"

namespace velisca::ui {

namespace {

std::size_t at(Node node) { return static_cast<std::size_t>(node); }
bool isShop(Node node) { return node != Node::Ma && node != Node::Mb; }

QWidget* control(QWidget& board, const char* name)
{
    QWidget* found = findControl(board, QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("no control ") + name);
    return found;
}

// A coordinate the control can stand at: its far edge must be a coordinate too.
int reachable(int position, int extent)
{
    checkedAdd(position, extent);
    return position;
}

}  // namespace

// The next sibling of w in its parent's stacking order, or null if it is the topmost.
QWidget* nextSibling(const QWidget& w)
{
    const QObjectList& siblings = w.parentWidget()->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(&w)) + 1; i < siblings.size(); ++i)
        if (auto* next = qobject_cast<QWidget*>(siblings[i])) return next;
    return nullptr;
}

void restack(QWidget& unit, QWidget* under)
{
    if (under)
        unit.stackUnder(under);
    else
        unit.raise();
}

VehicleLanes::VehicleLanes(QWidget& board) : board_(board)
{
    for (std::size_t n = 0; n < units_.size(); ++n) {
        std::array<QWidget*, 5> movers{};
        const auto names = moverNames[n].all();
        for (std::size_t m = 0; m < movers.size(); ++m) movers[m] = control(board, names[m]);
        units_[n] = new MovingUnit(movers);
    }
    shopRegion_ = units_[0]->parentWidget();
    overShopUnits_ = nextSibling(*units_[3]);
    // The buttons of play lie over every region; the first of them is "Giorno successivo".
    overRegions_ = findControl(board, QStringLiteral("calcolo"));
    shopTrack_ = control(board, trackName(Track::shops));
    warehouseTracks_ = {control(board, trackName(Track::Ma)), control(board, trackName(Track::Mb))};
    recordHomes();
}

void VehicleLanes::recordHomes()
{
    for (std::size_t n = 0; n < units_.size(); ++n) {
        const MovingUnit& unit = *units_[n];
        // Shop homes are tops in the shops' region, wherever the unit stands now.
        const int regionTop = unit.parentWidget() == shopRegion_ ? 0 : regionOnBoard().y();
        home_[n] = isShop(nodesInDayOrder[n]) ? unit.y() - regionTop : unit.x();
    }
}

int VehicleLanes::trackLength(Track track) const
{
    switch (track) {
    case Track::shops: return shopTrack_->height();
    case Track::Ma: return warehouseTracks_[0]->width();
    case Track::Mb: return warehouseTracks_[1]->width();
    }
    return 0;
}

// The unit's edges are the outermost edges of its controls: where the unit can stand, each of
// them can.
void VehicleLanes::place(Node node, int offset)
{
    MovingUnit& unit = *units_[at(node)];
    const int home = home_[at(node)];
    if (isShop(node)) {
        placeShop(unit, reachable(checkedAdd(home, offset), unit.height()));
    } else {
        const int left = node == Node::Ma ? checkedSub(home, offset) : checkedAdd(home, offset);
        unit.move(reachable(left, unit.width()), unit.y());
    }
}

QPoint VehicleLanes::regionOnBoard() const
{
    return shopRegion_ == &board_ ? QPoint(0, 0) : shopRegion_->mapTo(&board_, QPoint(0, 0));
}

void VehicleLanes::placeShop(MovingUnit& unit, int top)
{
    const bool inRegion = top >= 0 || shopRegion_ == &board_;
    const QPoint region = regionOnBoard();
    const int left = unit.parentWidget() == shopRegion_ ? unit.x() : unit.x() - region.x();
    if (inRegion && unit.parentWidget() != shopRegion_) {
        unit.setParent(shopRegion_);
        restack(unit, overShopUnits_);
        unit.show();
    } else if (!inRegion && unit.parentWidget() != &board_) {
        unit.setParent(&board_);
        restack(unit, overRegions_);
        unit.show();
    }
    if (inRegion)
        unit.move(left, top);
    else
        unit.move(left + region.x(), checkedAdd(top, region.y()));
}

}  // namespace velisca::ui
