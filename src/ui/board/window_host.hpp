// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "model/host.hpp"
#include "ui/app/event_boundary.hpp"
#include "ui/board/vehicle_lanes.hpp"

class QWidget;

namespace velisca::ui {

// The game's side of the main board: its message boxes, its vehicles and tracks, and the
// window messages that automatic play lets through between two days.
class WindowHost final : public Host {
public:
    WindowHost(EventBoundary& boundary, QWidget& board) : boundary_(boundary), board_(board) {}

    // The board's vehicles, and the window that, while open, holds automatic play between days.
    void attach(VehicleLanes& lanes, QWidget& scenarioWindow)
    {
        lanes_ = &lanes;
        scenarioWindow_ = &scenarioWindow;
    }

    // The main window is being closed: once it is gone, automatic play stops at its next pause
    // between days.
    void close() { closed_ = true; }
    // While quiet (a recorded game replayed), no message is shown, between days only
    // betweenDays runs (the replay's progress, which may stop it), and the vehicles go where
    // the last day placed them once the replay is over, not day after day.
    void setQuiet(bool quiet, std::function<void()> betweenDays = {});

    // Told just before and just after the player's input is let in between two days.
    void letInputInWith(std::function<void()> before, std::function<void()> after)
    {
        beforeInput_ = std::move(before);
        afterInput_ = std::move(after);
    }

    void showMessage(std::string_view text) override;
    void processPendingMessages() override;
    int trackLength(Track track) const override;
    void placeVehicle(Node node, int offset) override;
    void dayPlayed() override;

    // Told of every day the game plays: the run's windows mark that they have days to catch up.
    void followDaysWith(std::function<void()> dayPlayed) { dayPlayed_ = std::move(dayPlayed); }

private:
    EventBoundary& boundary_;
    QWidget& board_;
    VehicleLanes* lanes_ = nullptr;
    QWidget* scenarioWindow_ = nullptr;
    bool closed_ = false;
    bool quiet_ = false;
    std::function<void()> beforeInput_, afterInput_;
    std::function<void()> dayPlayed_;
    std::function<void()> quietBetweenDays_;
    std::array<std::optional<int>, 6> placedWhileQuiet_{};
};

}  // namespace velisca::ui
