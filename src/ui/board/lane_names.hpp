// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

#include "model/host.hpp"
#include "model/nodes.hpp"

namespace velisca::ui {

// The names of the controls of one node's shipment lane: the vehicle and the four labels it
// carries.
struct MoverNames {
    const char* vehicle;
    const char* m;    // "Merce : "
    const char* inv;  // the quantity in transit
    const char* g;    // "Giorni  :"
    const char* gg;   // the days left

    constexpr std::array<const char*, 5> all() const { return {vehicle, m, inv, g, gg}; }
};

// Each node's movers, by node in day order.
inline constexpr std::array<MoverNames, 6> moverNames = {{
    {"Veicolo_N1", "m1", "inv_N1", "g1", "gg_N1"},
    {"Veicolo_N2", "m2", "inv_N2", "g2", "gg_N2"},
    {"Veicolo_N3", "m3", "inv_N3", "g3", "gg_N3"},
    {"Veicolo_N4", "m4", "inv_N4", "g4", "gg_N4"},
    {"Veicolo_Ma", "ma", "inv_Ma", "ga", "gg_Ma"},
    {"Veicolo_Mb", "mb", "inv_Mb", "gb", "gg_Mb"},
}};

constexpr const MoverNames& moversOf(Node node) { return moverNames[static_cast<std::size_t>(node)]; }

// The shape that draws a track.
constexpr const char* trackName(Track track)
{
    switch (track) {
    case Track::shops: return "barra_N";
    case Track::Ma: return "barra_Ma";
    case Track::Mb: return "barra_Mb";
    }
    return "";
}

}  // namespace velisca::ui
