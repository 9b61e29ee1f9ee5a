// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "record/script_line.hpp"

namespace velisca::ui {

// Every press of the player (confirm, step, advise, auto, new) runs through here, so that the
// game's record sees the texts before it and the press itself.
class Presses {
public:
    virtual ~Presses() = default;
    // Runs the press's handler; its errors pass through to the event boundary.
    virtual void press(record::ScriptLine::Kind press, const std::function<void()>& handler) = 0;
};

}  // namespace velisca::ui
