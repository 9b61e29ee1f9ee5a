// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan_fixture.hpp"

#include <fstream>
#include <random>
#include <stdexcept>

namespace velisca::plan::testing {

// Builds the planning problems the tests share, from lesson files or from any scenario. A lesson's
// settings are laid over the default scenario; problemOf then sets the length of the run, settles
// the demand of each day and hands both to planProblem.
Scenario lessonScenario(const std::string& file)
{
    std::ifstream in(std::string(VELISCA_EXAMPLES) + "/lessons/" + file);
    if (!in) throw std::runtime_error("no lesson " + file);
    Scenario scenario;
    std::string line;
    const std::string prefix = "scenario.";
    while (std::getline(in, line)) {
        if (!line.starts_with(prefix)) continue;
        const auto eq = line.find('=');
        // For scenario.durata=40 the prefix is 9 long and the equals sign stands at 15, so the
        // name is the 6 characters durata.
        const std::string name = line.substr(prefix.size(), eq - prefix.size());
        if (const auto key = scenario.find(name)) scenario.setText(*key, line.substr(eq + 1));
    }
    return scenario;
}

std::vector<std::string> lessonFiles()
{
    return {"01-lotto-economico.txt",    "02-tempi-lunghi-scorta.txt", "03-mantenimento-caro.txt",
            "04-magazzino-piccolo.txt",  "05-domanda-variabile.txt",   "06-scelta-magazzino.txt",
            "07-riordino-in-viaggio.txt"};
}

PlanProblem problemOf(Scenario scenario, std::int32_t days, std::uint32_t seed)
{
    // The length must be set before demandOfRun reads the scenario; the caller's own copy stays as
    // it was.
    scenario.setWhole(ScenarioKey::durata, days);
    std::vector<GivenDemand> demand = demandOfRun(scenario, nullptr);
    const std::string& kind = scenario.text(ScenarioKey::TipoVendite);
    if (kind == demandKind::variabili || kind == demandKind::casuali) {
        std::mt19937 draw(seed);
        std::uniform_int_distribution<std::int32_t> pieces(0, scenario.whole(ScenarioKey::venditemax));
        // One entry for each day, whatever demandOfRun returned; every shop's figure is then drawn
        // from 0 to venditemax, both included.
        demand.resize(static_cast<std::size_t>(days));
        for (GivenDemand& day : demand)
            for (std::int32_t& d : day) d = pieces(draw);
    }
    return planProblem(scenario, std::move(demand));
}

}  // namespace velisca::plan::testing
