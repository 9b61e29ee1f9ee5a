// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/game.hpp"

namespace velisca::fuzz {

// Checks what velisca-cli printed for one script line. Only the game's own message boxes may
// appear: "Simulazione Terminata", the three arithmetic errors and the two conversion errors,
// each error with the full stop of the error box. A conversion error must name a text that a
// scenario parameter or a board value holds, since a failed reading changes nothing after it.
// Returns a description of the first line that is none of these.
std::optional<std::string> findUnexpectedMessage(std::string_view output, const Game& game);

}  // namespace velisca::fuzz
