// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/board.hpp"
#include "model/nodes.hpp"
#include "model/scenario.hpp"

// What the text of an editable field will meet when the game reads it, told before the player
// presses a button. The advice only looks at the texts: it reads them with the game's own
// readings, without keeping or changing anything, so the game reads the same texts at the same
// moments whether or not anyone asks.
namespace velisca {

struct FieldAdvice {
    enum class Kind : std::uint8_t {
        none,
        fails,             // a reading the game will make fails: message is its error
        staysInBox,        // a picker names no warehouse: the order waits in its box
        replacesShipment,  // dispatching this order replaces the shipment on the road
    };
    Kind kind = Kind::none;
    std::string message;  // as the game raises it; an error box adds the full stop

    bool operator==(const FieldAdvice&) const = default;
};

// The order box of a node: the day step reads it as a whole number; a positive order to a node
// with goods on the road replaces that shipment when it leaves.
FieldAdvice orderBoxAdvice(const Board& board, const NodeValues& node);

// The warehouse picker of a shop.
FieldAdvice pickerAdvice(const Board& board, const ShopValues& shop);

// A scenario field, checked with every reading the game makes of its parameter, in the order
// the game first meets them: a fractional initial stock passes the confirmation's money
// reading and fails the day step's whole-number reading of its copy on the board.
FieldAdvice scenarioFieldAdvice(const Scenario& scenario, ScenarioKey key);

}  // namespace velisca
