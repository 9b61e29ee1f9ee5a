// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/text_record.hpp"

namespace velisca {

// The 41 scenario parameters with their default texts, in the order of the scenario window's
// New game list.
#define VELISCA_SCENARIO_VALUES(X)                                                     \
    /* general data: run length, price, cost, year, most sold a day, kind of demand */ \
    X(durata, "200")                                                                   \
    X(R_pezzo, "100")                                                                  \
    X(C_pezzo, "70")                                                                   \
    X(anno, "365")                                                                     \
    X(venditemax, "4")                                                                 \
    X(TipoVendite, "fisse")                                                            \
    /* the warehouses: order costs, holding rates, lead times, initial stocks */       \
    X(C_ordine_Ma, "160")                                                              \
    X(C_ordine_Mb, "160")                                                              \
    X(C_scorte_Ma, "0,21")                                                             \
    X(C_scorte_Mb, "0,21")                                                             \
    X(Viaggio_Ma, "14")                                                                \
    X(Viaggio_Mb, "20")                                                                \
    X(Pos_Ma, "120")                                                                   \
    X(Pos_Mb, "120")                                                                   \
    /* the shops: lead times and order costs from A and B, holding rates, stocks */    \
    X(viaggio_N1_Ma, "5")                                                              \
    X(viaggio_N2_Ma, "5")                                                              \
    X(viaggio_N3_Ma, "5")                                                              \
    X(viaggio_N4_Ma, "5")                                                              \
    X(viaggio_N1_Mb, "8")                                                              \
    X(viaggio_N2_Mb, "8")                                                              \
    X(viaggio_N3_Mb, "8")                                                              \
    X(viaggio_N4_Mb, "8")                                                              \
    X(C_ordine_N1_Ma, "2,5")                                                           \
    X(C_ordine_N2_Ma, "2,5")                                                           \
    X(C_ordine_N3_Ma, "2,5")                                                           \
    X(C_ordine_N4_Ma, "2,5")                                                           \
    X(C_ordine_N1_Mb, "2,5")                                                           \
    X(C_ordine_N2_Mb, "2,5")                                                           \
    X(C_ordine_N3_Mb, "2,5")                                                           \
    X(C_ordine_N4_Mb, "2,5")                                                           \
    X(C_scorte_N1, "0,25")                                                             \
    X(C_scorte_N2, "0,25")                                                             \
    X(C_scorte_N3, "0,25")                                                             \
    X(C_scorte_N4, "0,25")                                                             \
    X(Pos_N1, "20")                                                                    \
    X(Pos_N2, "20")                                                                    \
    X(Pos_N3, "20")                                                                    \
    X(Pos_N4, "20")                                                                    \
    /* the advisor: safety stock, late-phase reduction, multiplier */                  \
    X(ScortaSicurezza, "18")                                                           \
    X(riduzione, "0,875")                                                              \
    X(moltiplicatore, "3")

#define VELISCA_AS_ENUMERATOR(name, text) name,
enum class ScenarioKey : std::uint8_t { VELISCA_SCENARIO_VALUES(VELISCA_AS_ENUMERATOR) };
#undef VELISCA_AS_ENUMERATOR

inline constexpr std::size_t scenarioSize = static_cast<std::size_t>(ScenarioKey::moltiplicatore) + 1;
static_assert(scenarioSize == 41);

// The kinds of demand offered by the combo box TipoVendite, as items 0, 1 and 2.
namespace demandKind {
inline constexpr std::string_view fisse = "fisse";
inline constexpr std::string_view variabili = "variabili";
inline constexpr std::string_view casuali = "casuali";
}  // namespace demandKind

// The scenario of a run: 41 live texts, and one editable flag for all the fields together.
class Scenario : public TextRecord<ScenarioKey, scenarioSize> {
public:
    Scenario();

    bool editable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

private:
    bool editable_ = true;
};

}  // namespace velisca
