// SPDX-License-Identifier: GPL-3.0-or-later
// The best plan of the runs a class meets: the default run at 180, 200, 365, 730 and 1,000
// days and the seven lessons at 180 days, each planned within its time limit. Prints, a run a
// line, the time taken, the profit of the best plan (losses allowed), its proven bound and
// gap, the best plan without losses and the advisor's profit on the same demand.
//   velisca-best-plan-bench EXAMPLES_FOLDER
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "plan/best_plan.hpp"

namespace {

using namespace velisca;

Scenario lesson(const std::string& path)
{
    Scenario scenario;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("scenario.")) continue;
        const auto eq = line.find('=');
        if (const auto key = scenario.find(line.substr(9, eq - 9))) scenario.setText(*key, line.substr(eq + 1));
    }
    return scenario;
}

// "variabili" lessons meet the same demand every time: a fixed sequence of draws.
std::vector<GivenDemand> demandOf(const Scenario& scenario)
{
    std::vector<GivenDemand> demand = plan::demandOfRun(scenario, nullptr);
    if (scenario.text(ScenarioKey::TipoVendite) != demandKind::variabili) return demand;
    const auto days = static_cast<std::size_t>(scenario.whole(ScenarioKey::durata));
    const auto most = static_cast<std::uint32_t>(scenario.whole(ScenarioKey::venditemax));
    std::uint32_t x = 1;
    demand.resize(days);
    for (GivenDemand& day : demand)
        for (std::int32_t& d : day) {
            x = x * 1103515245u + 12345u;
            d = static_cast<std::int32_t>((x >> 16) % (most + 1));
        }
    return demand;
}

void run(const char* name, Scenario scenario, std::int32_t days, double seconds)
{
    scenario.setWhole(ScenarioKey::durata, days);
    const plan::PlanProblem problem = plan::planProblem(scenario, demandOf(scenario));
    plan::PlanOptions options;
    options.seconds = seconds;
    const auto start = std::chrono::steady_clock::now();
    const plan::BestPlans plans = plan::findBestPlans(problem, options);
    const double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto euros = [](Money m) { return static_cast<double>(m.ticks()) / 1e4; };
    std::printf(
        "%-28s %5d days %5.2f s (limit %.1f)  best %11.2f  bound %11.2f  gap %6.3f %%  without losses %11.2f  "
        "advisor %11.2f\n",
        name, days, taken, seconds, euros(plans.best.profit), plans.best.bound ? euros(*plans.best.bound) : 0.0,
        plans.best.gap() ? *plans.best.gap() * 100 : 100.0, euros(plans.withoutLosses.profit),
        euros(plans.advisorProfit));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string examples = argc > 1 ? argv[1] : "examples";
    run("default", Scenario(), 180, 2);
    run("default", Scenario(), 200, 2);
    for (const char* file : {"01-lotto-economico.txt", "02-tempi-lunghi-scorta.txt", "03-mantenimento-caro.txt",
                             "04-magazzino-piccolo.txt", "05-domanda-variabile.txt", "06-scelta-magazzino.txt",
                             "07-riordino-in-viaggio.txt"})
        run(file, lesson(examples + "/lessons/" + file), 180, 2);
    run("default", Scenario(), 365, 5);
    run("default", Scenario(), 730, 10);
    run("default", Scenario(), 1000, 10);
    return 0;
}
