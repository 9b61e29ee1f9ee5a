// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/board.hpp"
#include "model/scenario.hpp"

namespace velisca {

// The six nodes of the chain, in the order in which the day step visits them.
enum class Node : std::uint8_t { N1, N2, N3, N4, Ma, Mb };
inline constexpr std::array<Node, 6> nodesInDayOrder = {Node::N1, Node::N2, Node::N3, Node::N4, Node::Ma, Node::Mb};
// The suffix that ends each node's value names (Pos_N1, gg_Ma), by node in day order.
inline constexpr std::array<std::string_view, 6> nodeSuffixes = {"N1", "N2", "N3", "N4", "Ma", "Mb"};
// Each node in words, by node in day order.
inline constexpr std::array<std::string_view, 6> nodeWordsInDayOrder = {"Negozio 1", "Negozio 2",   "Negozio 3",
                                                                        "Negozio 4", "Magazzino A", "Magazzino B"};
constexpr std::string_view nodeWords(Node n) { return nodeWordsInDayOrder[static_cast<std::size_t>(n)]; }

// The place a value name ends with, in words: a node's suffix, "F" for the factory and "TN" for
// the four shops together; none for any other text.
constexpr std::optional<std::string_view> placeWords(std::string_view suffix)
{
    for (std::size_t i = 0; i < nodeSuffixes.size(); ++i)
        if (suffix == nodeSuffixes[i]) return nodeWordsInDayOrder[i];
    if (suffix == "F") return "Fabbrica";
    if (suffix == "TN") return "Totali";
    return std::nullopt;
}

// A shop is supplied by warehouse A or B; per-link values are indexed by the supplier.
enum class Supplier : std::uint8_t { Ma = 0, Mb = 1 };
inline constexpr std::array<Supplier, 2> suppliers = {Supplier::Ma, Supplier::Mb};
constexpr std::size_t at(Supplier s) { return static_cast<std::size_t>(s); }

// The values every node has.
struct NodeValues {
    Node node;
    BoardKey Pos;          // stock on hand
    BoardKey inv;          // pieces in transit to the node
    BoardKey gg;           // days to arrival of those pieces
    BoardKey ordine;       // order typed, not yet dispatched
    BoardKey Ord;          // order costs booked
    BoardKey Mant;         // holding costs booked
    ScenarioKey C_scorte;  // holding rate
};

// A shop's own values and those of its two supply links.
struct ShopValues {
    NodeValues own;
    BoardKey mag;                         // the supplying warehouse's picker
    BoardKey Ven;                         // demand on the latest day
    BoardKey Ric;                         // revenue booked
    BoardKey Acq;                         // purchase cost of the pieces sold
    std::array<ScenarioKey, 2> viaggio;   // lead time from A, from B
    std::array<ScenarioKey, 2> C_ordine;  // order cost from A, from B
    std::array<BoardKey, 2> Qm;           // order-quantity hint from A, from B
};

// A warehouse's own values and those of its link from the factory.
struct WarehouseValues {
    NodeValues own;
    Supplier as;           // the warehouse as a shop's supplier
    ScenarioKey Viaggio;   // lead time from the factory
    ScenarioKey C_ordine;  // order cost from the factory
    BoardKey Qm;           // order-quantity hint from the factory
};

// The shops' values, shop 1 to shop 4.
inline constexpr std::array<ShopValues, 4> shops = {
    ShopValues{
        .own = {Node::N1, BoardKey::Pos_N1, BoardKey::inv_N1, BoardKey::gg_N1, BoardKey::ordine_N1, BoardKey::Ord_N1,
                BoardKey::Mant_N1, ScenarioKey::C_scorte_N1},
        .mag = BoardKey::mag_N1,
        .Ven = BoardKey::Ven_N1,
        .Ric = BoardKey::Ric_N1,
        .Acq = BoardKey::Acq_N1,
        .viaggio = {ScenarioKey::viaggio_N1_Ma, ScenarioKey::viaggio_N1_Mb},
        .C_ordine = {ScenarioKey::C_ordine_N1_Ma, ScenarioKey::C_ordine_N1_Mb},
        .Qm = {BoardKey::Qm_N1_Ma, BoardKey::Qm_N1_Mb},
    },
    ShopValues{
        .own = {Node::N2, BoardKey::Pos_N2, BoardKey::inv_N2, BoardKey::gg_N2, BoardKey::ordine_N2, BoardKey::Ord_N2,
                BoardKey::Mant_N2, ScenarioKey::C_scorte_N2},
        .mag = BoardKey::mag_N2,
        .Ven = BoardKey::Ven_N2,
        .Ric = BoardKey::Ric_N2,
        .Acq = BoardKey::Acq_N2,
        .viaggio = {ScenarioKey::viaggio_N2_Ma, ScenarioKey::viaggio_N2_Mb},
        .C_ordine = {ScenarioKey::C_ordine_N2_Ma, ScenarioKey::C_ordine_N2_Mb},
        .Qm = {BoardKey::Qm_N2_Ma, BoardKey::Qm_N2_Mb},
    },
    ShopValues{
        .own = {Node::N3, BoardKey::Pos_N3, BoardKey::inv_N3, BoardKey::gg_N3, BoardKey::ordine_N3, BoardKey::Ord_N3,
                BoardKey::Mant_N3, ScenarioKey::C_scorte_N3},
        .mag = BoardKey::mag_N3,
        .Ven = BoardKey::Ven_N3,
        .Ric = BoardKey::Ric_N3,
        .Acq = BoardKey::Acq_N3,
        .viaggio = {ScenarioKey::viaggio_N3_Ma, ScenarioKey::viaggio_N3_Mb},
        .C_ordine = {ScenarioKey::C_ordine_N3_Ma, ScenarioKey::C_ordine_N3_Mb},
        .Qm = {BoardKey::Qm_N3_Ma, BoardKey::Qm_N3_Mb},
    },
    ShopValues{
        .own = {Node::N4, BoardKey::Pos_N4, BoardKey::inv_N4, BoardKey::gg_N4, BoardKey::ordine_N4, BoardKey::Ord_N4,
                BoardKey::Mant_N4, ScenarioKey::C_scorte_N4},
        .mag = BoardKey::mag_N4,
        .Ven = BoardKey::Ven_N4,
        .Ric = BoardKey::Ric_N4,
        .Acq = BoardKey::Acq_N4,
        .viaggio = {ScenarioKey::viaggio_N4_Ma, ScenarioKey::viaggio_N4_Mb},
        .C_ordine = {ScenarioKey::C_ordine_N4_Ma, ScenarioKey::C_ordine_N4_Mb},
        .Qm = {BoardKey::Qm_N4_Ma, BoardKey::Qm_N4_Mb},
    },
};

// The warehouses' values, A then B.
inline constexpr std::array<WarehouseValues, 2> warehouses = {
    WarehouseValues{
        .own = {Node::Ma, BoardKey::Pos_Ma, BoardKey::inv_Ma, BoardKey::gg_Ma, BoardKey::ordine_Ma, BoardKey::Ord_Ma,
                BoardKey::Mant_Ma, ScenarioKey::C_scorte_Ma},
        .as = Supplier::Ma,
        .Viaggio = ScenarioKey::Viaggio_Ma,
        .C_ordine = ScenarioKey::C_ordine_Ma,
        .Qm = BoardKey::Qm_Ma,
    },
    WarehouseValues{
        .own = {Node::Mb, BoardKey::Pos_Mb, BoardKey::inv_Mb, BoardKey::gg_Mb, BoardKey::ordine_Mb, BoardKey::Ord_Mb,
                BoardKey::Mant_Mb, ScenarioKey::C_scorte_Mb},
        .as = Supplier::Mb,
        .Viaggio = ScenarioKey::Viaggio_Mb,
        .C_ordine = ScenarioKey::C_ordine_Mb,
        .Qm = BoardKey::Qm_Mb,
    },
};

constexpr const WarehouseValues& warehouse(Supplier s) { return warehouses[at(s)]; }

// The node values of every node, in day order.
inline constexpr std::array<NodeValues, 6> allNodes = {shops[0].own, shops[1].own,      shops[2].own,
                                                       shops[3].own, warehouses[0].own, warehouses[1].own};

// A picker names warehouse A with "A" or "a", B with "B" or "b"; any other text names none.
inline bool picks(const Board& board, BoardKey picker, Supplier s)
{
    const std::string& text = board.text(picker);
    return s == Supplier::Ma ? text == "A" || text == "a" : text == "B" || text == "b";
}

constexpr const NodeValues& nodeValues(Node n) { return allNodes[static_cast<std::size_t>(n)]; }

}  // namespace velisca
