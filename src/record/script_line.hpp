// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velisca::record {

// A line that is no command, or names a value that no record holds.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A game that plays more days than it was allowed (the class table, the report): it stops there.
class DayLimitReached : public ScriptError {
public:
    explicit DayLimitReached(std::int64_t limit);
};

// What one line of a script says. Scripts are written by hand in any editor, so a line is read
// kindly: blanks (spaces and tabs) around a command and between a command and its argument do
// not count, a line of blanks or one whose first non-blank is "#" says nothing, and a CR left
// by a CRLF line end is not part of the line. The text of an assignment is what follows the
// first "=" to the end of the line, blanks included: the game reads that text as it stands.
struct ScriptLine {
    enum class Kind : std::uint8_t {
        nothing,       // blank or comment
        scenarioText,  // scenario.NAME=TEXT
        boardText,     // board.NAME=TEXT
        lessonField,   // lezione.NAME=TEXT: a lesson's header (name holds NAME)
        confirm,
        step,
        advise,
        automatic,
        newGame,
        dump,
        print,   // print NAME (name holds NAME, prefix included)
        seed,    // seed N
        reseed,  // reseed N
    };

    Kind kind = Kind::nothing;
    std::string_view name;  // the value's name without its prefix, or the NAME of print
    std::string_view text;  // the text of an assignment
    std::uint64_t number = 0;

    // One of the five presses a player makes on the windows.
    bool isPress() const
    {
        return kind == Kind::confirm || kind == Kind::step || kind == Kind::advise || kind == Kind::automatic ||
               kind == Kind::newGame;
    }
};

// Reads one line, without its LF. The views point into line. Raises ScriptError for a line that
// is no command and for an assignment to a name that no record holds.
ScriptLine readScriptLine(std::string_view line);

// The text without the blanks (spaces and tabs) around it.
std::string_view trimmed(std::string_view text);

// A line as a message quotes it: cut after 80 bytes (at a character's start) with "…", its
// control characters escaped (\r, \t, \x1b, \u009b).
std::string lineForMessage(std::string_view line);

// The script word of a press: "confirm", "step", "advise", "auto" or "new".
std::string_view pressWord(ScriptLine::Kind kind);

}  // namespace velisca::record
