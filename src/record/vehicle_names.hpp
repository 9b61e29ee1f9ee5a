// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/nodes.hpp"

namespace velisca::record {

// Names of the vehicles in scripts, in day order: the suffixes of their nodes' values.
inline constexpr const std::array<std::string_view, 6>& vehicleNames = nodeSuffixes;

inline std::optional<Node> findVehicle(std::string_view name)
{
    for (std::size_t i = 0; i < vehicleNames.size(); ++i)
        if (vehicleNames[i] == name) return nodesInDayOrder[i];
    return std::nullopt;
}

}  // namespace velisca::record
