/*
 * Moves each node's vehicle and labels along their track as one MovingUnit. place() counts from
 * the recorded home, not from where the unit stands, so repeated calls do not add up.
 * recordHomes() takes the present positions and must run while the units are at home.
 */
#include "ui/vehicle_lanes.hpp"

#include <QWidget>
#include <stdexcept>

#include "model/checked_math.hpp"
#include "ui/find_control.hpp"
#include "ui/lane_names.hpp"
#include "ui/moving_unit.hpp"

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

VehicleLanes::VehicleLanes(QWidget& board)
{
    for (std::size_t n = 0; n < units_.size(); ++n) {
        std::array<QWidget*, 5> movers{};
        const auto names = moverNames[n].all();
        for (std::size_t m = 0; m < movers.size(); ++m) movers[m] = control(board, names[m]);
        units_[n] = new MovingUnit(movers);
    }
    shopTrack_ = control(board, trackName(Track::shops));
    warehouseTracks_ = {control(board, trackName(Track::Ma)), control(board, trackName(Track::Mb))};
    recordHomes();
}

void VehicleLanes::recordHomes()
{
    // Homes are stored in day order but looked up in place() by the Node's own value, so the two
    // orders must agree.
    for (std::size_t n = 0; n < units_.size(); ++n)
        home_[n] = isShop(nodesInDayOrder[n]) ? units_[n]->y() : units_[n]->x();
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
    // With home 300 and offset 30, warehouse A's unit goes to x 270 and B's to 330; a shop's goes
    // down to y 330. The sums are checked before move() is called, so a failed check leaves the
    // unit where it was.
    MovingUnit& unit = *units_[at(node)];
    const int home = home_[at(node)];
    if (isShop(node)) {
        unit.move(unit.x(), reachable(checkedAdd(home, offset), unit.height()));
    } else {
        const int left = node == Node::Ma ? checkedSub(home, offset) : checkedAdd(home, offset);
        unit.move(reachable(left, unit.width()), unit.y());
    }
}

}  // namespace velisca::ui
