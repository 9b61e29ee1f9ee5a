#pragma once

#include "model/text_record.hpp"

namespace velisca {

// Every value of the main board with the text it shows before the first run.
#define VELISCA_NODE_VALUES(X, role, text) \
    X(role##_Ma, text) X(role##_Mb, text) X(role##_N1, text) X(role##_N2, text) X(role##_N3, text) X(role##_N4, text)
#define VELISCA_SHOP_VALUES(X, role, text) X(role##_N1, text) X(role##_N2, text) X(role##_N3, text) X(role##_N4, text)

#define VELISCA_BOARD_VALUES(X)                                                               \
    X(giorno, "0") X(Ven_F, "0")                                                              \
    X(Pos_Ma, "100") X(Pos_Mb, "100") VELISCA_SHOP_VALUES(X, Pos, "20")                       \
    VELISCA_NODE_VALUES(X, inv, "0") VELISCA_NODE_VALUES(X, gg, "0")                          \
    VELISCA_NODE_VALUES(X, ordine, "0") VELISCA_NODE_VALUES(X, Ord, "0")                      \
    VELISCA_NODE_VALUES(X, Mant, "0")                                                         \
    VELISCA_SHOP_VALUES(X, mag, "A") VELISCA_SHOP_VALUES(X, Ven, "0")                         \
    VELISCA_SHOP_VALUES(X, Ric, "0") VELISCA_SHOP_VALUES(X, Acq, "0")                         \
    X(Ven_TN, "0") X(Ric_TN, "0") X(Acq_TN, "0") X(Ord_TN, "0") X(Mant_TN, "0")               \
    X(Profitto, "#####,##")                                                                   \
    X(Qm_Ma, "####") X(Qm_Mb, "####")                                                         \
    X(Qm_N1_Ma, "####") X(Qm_N2_Ma, "####") X(Qm_N3_Ma, "####") X(Qm_N4_Ma, "####")           \
    X(Qm_N1_Mb, "####") X(Qm_N2_Mb, "####") X(Qm_N3_Mb, "####") X(Qm_N4_Mb, "####")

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
