// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts written by hand are read kindly: what each line becomes.
#include <gtest/gtest.h>

#include <string>

#include "record/script_line.hpp"

namespace velisca::record {
namespace {

using Kind = ScriptLine::Kind;

// Checks how readScriptLine reads a single line, through two parameterized suites. KindReading
// runs over LineCase entries, each a line with the kind, name, text and number it must give.
// KindReadingRefuses runs over RefusedCase entries, lines that must throw a ScriptError with an
// exact message. No state passes between cases, so a new rule for a line needs only a new entry in
// the matching table.
struct LineCase {
    std::string line;
    Kind kind;
    // For print the name keeps its prefix, as in "board.giorno"; for an assignment the prefix goes
    // into the kind and only "durata" is left. A case that leaves out name, text or number expects
    // them empty or 0, so a stray value fails too.
    std::string name = {};
    std::string text = {};
    // Holds both seeds and reseeds. A negative seed is expected wrapped to 64 bits: "seed -1"
    // gives 18446744073709551615, which is 2^64 - 1.
    std::uint64_t number = 0;
    // GoogleTest finds this by argument-dependent lookup and names a failing case by its line; the
    // quotes show where leading and trailing blanks begin and end.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

class KindReading : public ::testing::TestWithParam<LineCase> {};

// All four fields are compared for every kind, with expectations that don't stop the test, so one
// failure shows everything that was read wrongly.
TEST_P(KindReading, LineBecomes)
{
    const LineCase& c = GetParam();
    const ScriptLine read = readScriptLine(c.line);
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(std::string(read.name), c.name);
    EXPECT_EQ(std::string(read.text), c.text);
    EXPECT_EQ(read.number, c.number);
}

// A "#" opens a comment only as the first character after blanks; inside an assignment, as in
// "#12", it is text. A closing carriage return is dropped everywhere, even where the blanks of a
// text are kept, so scripts with Windows line ends read the same. Blanks before the "=" don't
// belong to the name.
INSTANTIATE_TEST_SUITE_P(Lines, KindReading,
                         ::testing::Values(
                             // nothing to do
                             LineCase{"", Kind::nothing}, LineCase{"   ", Kind::nothing},
                             LineCase{"\t \t", Kind::nothing}, LineCase{"\r", Kind::nothing},
                             LineCase{" \t\r", Kind::nothing}, LineCase{"# a comment", Kind::nothing},
                             LineCase{"   # an indented comment", Kind::nothing}, LineCase{"\t#", Kind::nothing},
                             LineCase{"#confirm\r", Kind::nothing},
                             // commands with blanks around them
                             LineCase{"confirm", Kind::confirm}, LineCase{"  step", Kind::step},
                             LineCase{"advise   ", Kind::advise}, LineCase{"\tauto\t", Kind::automatic},
                             LineCase{" new \r", Kind::newGame}, LineCase{"dump\r", Kind::dump},
                             LineCase{"print board.giorno", Kind::print, "board.giorno"},
                             LineCase{"print  board.giorno", Kind::print, "board.giorno"},
                             LineCase{"  print \t scenario.durata  \r", Kind::print, "scenario.durata"},
                             // seeds, with or without a sign
                             LineCase{"seed 7", Kind::seed, "", "", 7}, LineCase{"seed +5", Kind::seed, "", "", 5},
                             LineCase{"seed   -1", Kind::seed, "", "", 18446744073709551615u},
                             LineCase{"seed 18446744073709551615", Kind::seed, "", "", 18446744073709551615u},
                             LineCase{" reseed 42 ", Kind::reseed, "", "", 42},
                             LineCase{"reseed +4294967295", Kind::reseed, "", "", 4294967295u},
                             // the text of an assignment is everything after the first "=", blanks included
                             LineCase{"scenario.durata=30", Kind::scenarioText, "durata", "30"},
                             LineCase{"scenario.durata= 30 ", Kind::scenarioText, "durata", " 30 "},
                             LineCase{"scenario.durata=30\r", Kind::scenarioText, "durata", "30"},
                             LineCase{"  scenario.TipoVendite=casuali", Kind::scenarioText, "TipoVendite", "casuali"},
                             LineCase{"scenario.C_scorte_Ma  =0,21", Kind::scenarioText, "C_scorte_Ma", "0,21"},
                             LineCase{"board.ordine_N1=a=b;c", Kind::boardText, "ordine_N1", "a=b;c"},
                             LineCase{"board.ordine_N1=", Kind::boardText, "ordine_N1", ""},
                             LineCase{"board.mag_N2=\tB\t", Kind::boardText, "mag_N2", "\tB\t"},
                             LineCase{"board.ordine_Ma=#12", Kind::boardText, "ordine_Ma", "#12"},
                             LineCase{"scenario.TipoVendite=variabili  # not a comment", Kind::scenarioText,
                                      "TipoVendite", "variabili  # not a comment"},
                             LineCase{"scenario.Pos_N1=Già", Kind::scenarioText, "Pos_N1", "Già"}));

struct RefusedCase {
    std::string line;
    std::string reason;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

// Kept apart from KindReading because a refused line gives no ScriptLine to compare, only a
// message.
class KindReadingRefuses : public ::testing::TestWithParam<RefusedCase> {};

// Only ScriptError is caught; an exception of another type leaves the body and GoogleTest reports
// it as a failure.
TEST_P(KindReadingRefuses, LineThatIsStillNoCommand)
{
    try {
        readScriptLine(GetParam().line);
        // Reached only when nothing was thrown; without it a line wrongly accepted would pass
        // unnoticed.
        ADD_FAILURE() << "read as a command";
    } catch (const ScriptError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().reason);
    }
}

// Messages quote the line without its outer blanks: "  confirm now " becomes "confirm now".
// Command names are case-sensitive, and all that follows seed is one argument, so "5 6" is refused
// whole. Reseed stops at 4294967295, with 4294967296 the first number beyond it, and takes no -1,
// though seed does. A name must belong to its own prefix: giorno is the board's, not the
// scenario's.
INSTANTIATE_TEST_SUITE_P(
    Lines, KindReadingRefuses,
    ::testing::Values(RefusedCase{"fly away", "not a command: fly away"},
                      RefusedCase{"  confirm now ", "not a command: confirm now"},
                      RefusedCase{"Step", "not a command: Step"}, RefusedCase{"print", "not a command: print"},
                      RefusedCase{"print   ", "not a command: print"}, RefusedCase{"seed", "not a command: seed"},
                      RefusedCase{"seed x", "seed needs a whole number, not 'x'"},
                      RefusedCase{"seed +-5", "seed needs a whole number, not '+-5'"},
                      RefusedCase{"seed 5 6", "seed needs a whole number, not '5 6'"},
                      RefusedCase{"reseed 1,5", "reseed needs a whole number from 0 to 4294967295, not '1,5'"},
                      RefusedCase{"reseed -1", "reseed needs a whole number from 0 to 4294967295, not '-1'"},
                      RefusedCase{"reseed 4294967296",
                                  "reseed needs a whole number from 0 to 4294967295, not '4294967296'"},
                      RefusedCase{"scenario.durata", "an assignment needs '=': scenario.durata"},
                      RefusedCase{"board.Pos_Mc=5", "no value is named 'board.Pos_Mc'"},
                      RefusedCase{"scenario.giorno=5", "no value is named 'scenario.giorno'"},
                      RefusedCase{"scenario. durata=5", "no value is named 'scenario. durata'"}));

}  // namespace
}  // namespace velisca::record
