// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/text_record.hpp"

namespace velisca {

// Every value of the main board with the text it shows before the first run, one line per value.
// Per node the order is Ma, Mb, N1 to N4; per shop N1 to N4. Pieces and days are whole numbers,
// costs, revenue and profit money.
#define VELISCA_BOARD_VALUES(X)                                                  \
    /* giorno: days played in this run */                                        \
    X(giorno, "0")                                                               \
    /* Ven_F: pieces the factory has delivered into the chain */                 \
    X(Ven_F, "0")                                                                \
    /* Pos: stock on hand */                                                     \
    X(Pos_Ma, "100")                                                             \
    X(Pos_Mb, "100")                                                             \
    X(Pos_N1, "20")                                                              \
    X(Pos_N2, "20")                                                              \
    X(Pos_N3, "20")                                                              \
    X(Pos_N4, "20")                                                              \
    /* inv: pieces in transit to the node */                                     \
    X(inv_Ma, "0")                                                               \
    X(inv_Mb, "0")                                                               \
    X(inv_N1, "0")                                                               \
    X(inv_N2, "0")                                                               \
    X(inv_N3, "0")                                                               \
    X(inv_N4, "0")                                                               \
    /* gg: days to arrival of those pieces */                                    \
    X(gg_Ma, "0")                                                                \
    X(gg_Mb, "0")                                                                \
    X(gg_N1, "0")                                                                \
    X(gg_N2, "0")                                                                \
    X(gg_N3, "0")                                                                \
    X(gg_N4, "0")                                                                \
    /* ordine: order typed, not yet dispatched */                                \
    X(ordine_Ma, "0")                                                            \
    X(ordine_Mb, "0")                                                            \
    X(ordine_N1, "0")                                                            \
    X(ordine_N2, "0")                                                            \
    X(ordine_N3, "0")                                                            \
    X(ordine_N4, "0")                                                            \
    /* Ord: order costs booked */                                                \
    X(Ord_Ma, "0")                                                               \
    X(Ord_Mb, "0")                                                               \
    X(Ord_N1, "0")                                                               \
    X(Ord_N2, "0")                                                               \
    X(Ord_N3, "0")                                                               \
    X(Ord_N4, "0")                                                               \
    /* Mant: holding costs booked */                                             \
    X(Mant_Ma, "0")                                                              \
    X(Mant_Mb, "0")                                                              \
    X(Mant_N1, "0")                                                              \
    X(Mant_N2, "0")                                                              \
    X(Mant_N3, "0")                                                              \
    X(Mant_N4, "0")                                                              \
    /* mag: the warehouse that supplies the shop (a picker) */                   \
    X(mag_N1, "A")                                                               \
    X(mag_N2, "A")                                                               \
    X(mag_N3, "A")                                                               \
    X(mag_N4, "A")                                                               \
    /* Ven: the shop's demand on the latest day */                               \
    X(Ven_N1, "0")                                                               \
    X(Ven_N2, "0")                                                               \
    X(Ven_N3, "0")                                                               \
    X(Ven_N4, "0")                                                               \
    /* Ric: the shop's revenue booked */                                         \
    X(Ric_N1, "0")                                                               \
    X(Ric_N2, "0")                                                               \
    X(Ric_N3, "0")                                                               \
    X(Ric_N4, "0")                                                               \
    /* Acq: purchase cost of the pieces the shop sold */                         \
    X(Acq_N1, "0")                                                               \
    X(Acq_N2, "0")                                                               \
    X(Acq_N3, "0")                                                               \
    X(Acq_N4, "0")                                                               \
    /* Totals: pieces sold; revenue, purchase, order and holding costs */        \
    X(Ven_TN, "0")                                                               \
    X(Ric_TN, "0")                                                               \
    X(Acq_TN, "0")                                                               \
    X(Ord_TN, "0")                                                               \
    X(Mant_TN, "0")                                                              \
    /* Profitto: the run's profit so far */                                      \
    X(Profitto, "#####,##")                                                      \
    /* Qm: the order-quantity hint of a supply link (factory to W, W to shop) */ \
    X(Qm_Ma, "####")                                                             \
    X(Qm_Mb, "####")                                                             \
    X(Qm_N1_Ma, "####")                                                          \
    X(Qm_N2_Ma, "####")                                                          \
    X(Qm_N3_Ma, "####")                                                          \
    X(Qm_N4_Ma, "####")                                                          \
    X(Qm_N1_Mb, "####")                                                          \
    X(Qm_N2_Mb, "####")                                                          \
    X(Qm_N3_Mb, "####")                                                          \
    X(Qm_N4_Mb, "####")

#define VELISCA_AS_ENUMERATOR(name, text) name,
enum class BoardKey : std::uint8_t { VELISCA_BOARD_VALUES(VELISCA_AS_ENUMERATOR) };
#undef VELISCA_AS_ENUMERATOR

inline constexpr std::size_t boardSize = static_cast<std::size_t>(BoardKey::Qm_N4_Mb) + 1;

// The items of a warehouse picker: "A" is item 0, "B" item 1.
namespace pickerItem {
inline constexpr int A = 0;
inline constexpr int B = 1;
}  // namespace pickerItem

// The live state of one run, as shown on the main board.
class Board : public TextRecord<BoardKey, boardSize> {
public:
    Board();

    // New game: the counters, the clock, the order boxes and the shipments become "0";
    // stocks, pickers and hints stay until the next confirmation.
    void newGameReset();
};

}  // namespace velisca
