#include "ui/vehicle_lanes.hpp"

#include <QWidget>
#include <stdexcept>

#include "model/checked_math.hpp"
#include "ui/find_control.hpp"

namespace velisca::ui {

namespace {

// The names of each node's movers: vehicle, "Merce : ", quantity, "Giorni  :", days left.
constexpr std::array<std::array<const char*, 5>, 6> moverNames = {{
    {"Veicolo_N1", "m1", "inv_N1", "g1", "gg_N1"},
    {"Veicolo_N2", "m2", "inv_N2", "g2", "gg_N2"},
    {"Veicolo_N3", "m3", "inv_N3", "g3", "gg_N3"},
    {"Veicolo_N4", "m4", "inv_N4", "g4", "gg_N4"},
    {"Veicolo_Ma", "ma", "inv_Ma", "ga", "gg_Ma"},
    {"Veicolo_Mb", "mb", "inv_Mb", "gb", "gg_Mb"},
}};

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
    for (std::size_t n = 0; n < movers_.size(); ++n)
        for (std::size_t m = 0; m < 5; ++m) movers_[n][m] = control(board, moverNames[n][m]);
    shopTrack_ = control(board, "barra_N");
    warehouseTracks_ = {control(board, "barra_Ma"), control(board, "barra_Mb")};
    recordHomes();
}

void VehicleLanes::recordHomes()
{
    for (std::size_t k = 0; k < shopVehicleTop_.size(); ++k) shopVehicleTop_[k] = movers_[k][vehicle]->y();
    quantityRowTop_ = movers_[at(Node::N1)][quantityCaption]->y();
    daysRowTop_ = movers_[at(Node::N1)][daysCaption]->y();
    for (std::size_t w = 0; w < 2; ++w)
        for (std::size_t m = 0; m < 5; ++m) warehouseLeft_[w][m] = movers_[at(Node::Ma) + w][m]->x();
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

void VehicleLanes::place(Node node, int offset)
{
    const Movers& movers = movers_[at(node)];
    std::array<QPoint, 5> to{};
    if (isShop(node)) {
        const std::array<int, 5> homeTop = {shopVehicleTop_[at(node)], quantityRowTop_, quantityRowTop_,
                                            daysRowTop_, daysRowTop_};
        for (std::size_t m = 0; m < 5; ++m)
            to[m] = QPoint(movers[m]->x(), reachable(checkedAdd(homeTop[m], offset), movers[m]->height()));
    } else {
        const std::size_t w = at(node) - at(Node::Ma);
        for (std::size_t m = 0; m < 5; ++m) {
            const int home = warehouseLeft_[w][m];
            const int left = node == Node::Ma ? checkedSub(home, offset) : checkedAdd(home, offset);
            to[m] = QPoint(reachable(left, movers[m]->width()), movers[m]->y());
        }
    }
    for (std::size_t m = 0; m < 5; ++m) movers[m]->move(to[m]);
}

}  // namespace velisca::ui
