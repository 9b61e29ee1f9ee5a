// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/board.hpp"

namespace velisca {

namespace {

constexpr std::array<std::string_view, 2> pickerItems = {"A", "B"};

// The name's prefix alone makes a value a picker: mag_N1 gets the items "A" and "B", giorno gets
// none, so renaming a mag_ value changes its kind.
constexpr ValueLayout layoutOf(std::string_view name, std::string_view text)
{
    if (name.starts_with("mag_")) return {name, text, pickerItems};
    return {name, text};
}

#define VELISCA_AS_LAYOUT(name, text) layoutOf(#name, text),
// Expands the same list as BoardKey, so each layout entry sits at the index of its key.
constexpr Board::Layout boardLayout = {VELISCA_BOARD_VALUES(VELISCA_AS_LAYOUT)};
#undef VELISCA_AS_LAYOUT

using enum BoardKey;
// The order in which New game writes "0".
constexpr std::array resetOrder = {
    Ven_F,  giorno,  Profitto, ordine_Ma, ordine_Mb, ordine_N1, ordine_N2, ordine_N3, ordine_N4, inv_Ma,
    inv_Mb, inv_N1,  inv_N2,   inv_N3,    inv_N4,    gg_Ma,     gg_Mb,     gg_N1,     gg_N2,     gg_N3,
    gg_N4,  Ord_Ma,  Ord_Mb,   Mant_Ma,   Mant_Mb,   Ven_N1,    Ven_N2,    Ven_N3,    Ven_N4,    Ric_N1,
    Ric_N2, Ric_N3,  Ric_N4,   Acq_N1,    Acq_N2,    Acq_N3,    Acq_N4,    Ord_N1,    Ord_N2,    Ord_N3,
    Ord_N4, Mant_N1, Mant_N2,  Mant_N3,   Mant_N4,   Ven_TN,    Ric_TN,    Acq_TN,    Ord_TN,    Mant_TN,
};

}  // namespace

Board::Board() : TextRecord(boardLayout) {}

void Board::newGameReset()
{
    // A counter added to the board list keeps its old text through a new game unless resetOrder
    // names it too. Profitto goes from "#####,##" to "0" here.
    for (BoardKey key : resetOrder) setText(key, "0");
}

}  // namespace velisca
