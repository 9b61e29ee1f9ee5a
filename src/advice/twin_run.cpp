// SPDX-License-Identifier: GPL-3.0-or-later
#include "advice/twin_run.hpp"

#include "advice/advisor.hpp"
#include "advice/hints.hpp"
#include "model/day_step.hpp"
#include "model/errors.hpp"
#include "model/run_start.hpp"

namespace velisca {

// The twin shows nothing: its messages go nowhere and it has no vehicles.
class TwinRun::QuietHost final : public Host {
public:
    void showMessage(std::string_view) override {}
    void processPendingMessages() override {}
    int trackLength(Track) const override { return 0; }
    void placeVehicle(Node, int) override {}
};

TwinRun::TwinRun(const Scenario& live) : live_(live), host_(std::make_unique<QuietHost>()), game_(*host_) {}

TwinRun::~TwinRun() = default;

void TwinRun::restart()
{
    game_.board = Board();
    game_.scenario = live_;
    scenarioSeen_ = live_.latestStamp();
    game_.book.startRun();
    startRun(game_.scenario, game_.board);
    computeHints(game_.scenario, game_.board);
}

// Every text the player changed since the twin's last day, so that the twin reads what the
// player's day read.
void TwinRun::takeOverScenario()
{
    if (live_.latestStamp() == scenarioSeen_) return;
    for (std::size_t i = 0; i < Scenario::size; ++i) {
        const ScenarioKey key = Scenario::key(i);
        if (live_.stamp(key) > scenarioSeen_) game_.scenario.setText(key, live_.text(key));
    }
    scenarioSeen_ = live_.latestStamp();
}

void TwinRun::followDay(const DayFacts& playerDay)
{
    if (!game_.book.recording()) return;
    takeOverScenario();
    // The twin's shops meet the customers the player's met: none when the player's day stopped
    // before its sale, whatever the kind of demand; the player's draw on a drawn day.
    const bool customersCame = playerDay.demandMet;
    // The twin's own day is an operation of its own: an error ends that day, stays in its book
    // with its row and message, and is shown to nobody.
    try {
        suggerimentoClick(game_);
        playQuietDay(game_, playerDay.drawn, customersCame);
    } catch (const GameError&) {
    }
}

}  // namespace velisca
