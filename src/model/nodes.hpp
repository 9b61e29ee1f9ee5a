#pragma once

#include <array>

#include "model/board.hpp"
#include "model/scenario.hpp"

namespace velisca {

// The six nodes of the chain, in the order in which the day step visits them.
enum class Node : std::uint8_t { N1, N2, N3, N4, Ma, Mb };
inline constexpr std::array<Node, 6> nodesInDayOrder = {Node::N1, Node::N2, Node::N3,
                                                        Node::N4, Node::Ma, Node::Mb};

// A shop is supplied by warehouse A or B; per-link values are indexed by the supplier.
enum class Supplier : std::uint8_t { Ma = 0, Mb = 1 };
inline constexpr std::array<Supplier, 2> suppliers = {Supplier::Ma, Supplier::Mb};
constexpr std::size_t at(Supplier s) { return static_cast<std::size_t>(s); }

// The values every node has.
struct NodeValues {
    Node node;
    BoardKey Pos, inv, gg, ordine, Ord, Mant;
    ScenarioKey C_scorte;
};

// A shop's own values and those of its two supply links.
struct ShopValues {
    NodeValues own;
    BoardKey mag, Ven, Ric, Acq;
    std::array<ScenarioKey, 2> viaggio;   // lead time from A, from B
    std::array<ScenarioKey, 2> C_ordine;  // order cost from A, from B
    std::array<BoardKey, 2> Qm;           // order-quantity hint from A, from B
};

// A warehouse's own values and those of its link from the factory.
struct WarehouseValues {
    NodeValues own;
    Supplier as;
    ScenarioKey Viaggio, C_ordine;
    BoardKey Qm;
};

#define VELISCA_SHOP(k)                                                                        \
    ShopValues {                                                                               \
        {Node::N##k, BoardKey::Pos_N##k, BoardKey::inv_N##k, BoardKey::gg_N##k,                \
         BoardKey::ordine_N##k, BoardKey::Ord_N##k, BoardKey::Mant_N##k, ScenarioKey::C_scorte_N##k}, \
            BoardKey::mag_N##k, BoardKey::Ven_N##k, BoardKey::Ric_N##k, BoardKey::Acq_N##k,    \
            {ScenarioKey::viaggio_N##k##_Ma, ScenarioKey::viaggio_N##k##_Mb},                  \
            {ScenarioKey::C_ordine_N##k##_Ma, ScenarioKey::C_ordine_N##k##_Mb},                \
            {BoardKey::Qm_N##k##_Ma, BoardKey::Qm_N##k##_Mb},                                  \
    }
inline constexpr std::array<ShopValues, 4> shops = {VELISCA_SHOP(1), VELISCA_SHOP(2), VELISCA_SHOP(3),
                                                    VELISCA_SHOP(4)};
#undef VELISCA_SHOP

#define VELISCA_WAREHOUSE(W)                                                                   \
    WarehouseValues {                                                                          \
        {Node::W, BoardKey::Pos_##W, BoardKey::inv_##W, BoardKey::gg_##W, BoardKey::ordine_##W, \
         BoardKey::Ord_##W, BoardKey::Mant_##W, ScenarioKey::C_scorte_##W},                    \
            Supplier::W, ScenarioKey::Viaggio_##W, ScenarioKey::C_ordine_##W, BoardKey::Qm_##W, \
    }
inline constexpr std::array<WarehouseValues, 2> warehouses = {VELISCA_WAREHOUSE(Ma), VELISCA_WAREHOUSE(Mb)};
#undef VELISCA_WAREHOUSE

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
