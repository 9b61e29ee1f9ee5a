// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "record/cli_host.hpp"
#include "record/lesson_file.hpp"
#include "record/script_file.hpp"
#include "record/script_line.hpp"
#include "model/game.hpp"

namespace velisca::record {

// Plays the game from script lines, exactly as the player would by typing the same texts and
// pressing the same buttons. The game's messages go to out as "message: " lines. A lesson's
// header lines make the game one of that lesson: from then on every confirmation takes the
// lesson's seed, as the window's does. (The lesson's limits on the tutor keys are the
// window's: advise and auto play here whatever the lesson allows, so that a teacher can
// check a lesson's figures.)
class ScriptRunner {
public:
    ScriptRunner(std::ostream& out, bool trace);

    // Carries out one line. A game error is shown like an error box and the script goes on;
    // a line that is no command raises ScriptError.
    void run(std::string_view line);
    // The same for a line already read.
    void run(const ScriptLine& line);
    // Every line of a script in turn; a line that is no command, or prints a name that no
    // record holds, raises ScriptFileError naming the file and the line.
    void run(const ScriptFile& script);

    // A script that plays more than limit days in all stops there, with DayLimitReached.
    void stopAfterDays(std::int64_t limit) { host_.stopAfterDays(limit); }

    const Game& game() const { return game_; }
    // The lesson whose header was played last, if any.
    const std::optional<Lesson>& lesson() const { return lesson_; }
    Game& game() { return game_; }

    // The streams told of every day of the player's book and of the advisor's twin's book.
    // The twin's is attached as soon as the first confirmation has made the twin. Not owned.
    void streamDays(DayStream* player, DayStream* advisor);

private:
    void print(std::string_view name) const;
    void dump() const;

    void attachAdvisorStream();

    std::ostream& out_;
    DayStream* advisorStream_ = nullptr;
    CliHost host_;
    Game game_;
    std::optional<Lesson> lesson_;
};

// The usage text of velisca-cli --help, with the names of the summary's figures.
std::string usage();

// The text of --version: the program's name and version, its copyright and licence.
std::string versionText(std::string_view program);

}  // namespace velisca::record
