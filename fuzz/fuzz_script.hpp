// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/checked_runner.hpp"

namespace velisca::fuzz {

// Turns any input into a script of velisca-cli and plays it, line by line. The input is read as
// velisca-cli reads a file (byte-order mark, CRLF, the check that it is text); a line that the
// kind reading takes and that prints nothing (blanks, comments, commands with blanks around
// them, seed and reseed with signs) is played as it stands; any other line is decoded:
// - a line starting with "scenario." or "board." assigns the text after its first "=" (or the
//   empty text) to the value it names; a name that no record holds picks a value by its hash;
// - "confirm", "step", "advise", "auto" and "new" are those commands;
// - any other line is one of these five commands, chosen by its first byte.
// Before every "auto" the run is cut to at most a week from the current day (durata is set
// from giorno), so automatic play stays short whatever the input typed before.
// The script starts with "seed 0" so that "variabili" days repeat.
class FuzzScript {
public:
    // Plays the input; the first problem found, or nothing.
    std::optional<std::string> play(std::string_view input);

    // Writes every line to out just before playing it, so that a line that crashes is seen.
    void echoTo(std::ostream& out) { echo_ = &out; }

    // The script lines played so far, forced lines included: a regression test replays them.
    const std::vector<std::string>& script() const { return script_; }

    // The runner that plays them, for a target that watches the game.
    CheckedRunner& runner() { return runner_; }

private:
    std::optional<std::string> run(std::string line);
    static bool playable(std::string_view line);
    static bool isAutomaticPlay(std::string_view line);
    std::string decode(std::string_view line) const;
    std::string shortRunFrom(std::string_view line) const;

    CheckedRunner runner_;
    std::vector<std::string> script_;
    std::ostream* echo_ = nullptr;
};

}  // namespace velisca::fuzz
