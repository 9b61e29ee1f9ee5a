// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/scenario.hpp"

namespace velisca {

namespace {

// TextRecord starts a combo box on item 0 without comparing texts, so the first entry has to equal
// the default of TipoVendite, "fisse".
constexpr std::array<std::string_view, 3> demandKinds = {demandKind::fisse, demandKind::variabili, demandKind::casuali};

constexpr ValueLayout layoutOf(std::string_view name, std::string_view text)
{
    if (name == "TipoVendite") return {name, text, demandKinds};
    return {name, text};
}

#define VELISCA_AS_LAYOUT(name, text) layoutOf(#name, text),
// TextRecord keeps a pointer to this table, so it needs static storage.
constexpr Scenario::Layout scenarioLayout = {VELISCA_SCENARIO_VALUES(VELISCA_AS_LAYOUT)};
#undef VELISCA_AS_LAYOUT

}  // namespace

Scenario::Scenario() : TextRecord(scenarioLayout) {}

}  // namespace velisca
