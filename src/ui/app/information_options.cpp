// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/information_options.hpp"

#include <iostream>
#include <string_view>

namespace velisca::ui {

// Holds the two texts the program prints about itself and chooses between them from the command
// line. answerInformationOptions walks the arguments from left to right, writes the text of the
// first one it knows to standard output and gives 0 as the exit status. With no match it prints
// nothing and returns an empty optional, which tells the caller to go on.
std::string gameUsage()
{
    // The raw string ends at the first closing parenthesis followed directly by a double quote, so
    // the text may hold either sign but not that pair.
    return R"(usage: velisca [--help] [--version] [--record FILE] [FILE]
       velisca --report OUT.pdf SCRIPT
       velisca --class-report OUT.pdf FILE...

Velisca is a game that teaches inventory management in a two-level distribution chain:
one factory supplies two warehouses, and each of four shops is supplied by the warehouse
the player picks when ordering. The player fills in a scenario, then plays the run one day
at a time in the main board window; the windows and messages are in Italian.

The game's guide is in the program: "Aiuto > Guida" (F1), or /usr/share/doc/velisca/guida.md.
velisca-cli plays the same game from a script, without windows.

Arguments:
  FILE       a scenario file (a lesson, or one saved with "Salva scenario..."), whose texts
             fill the scenario window at start; or a recorded game ("Salva partita..."),
             replayed onto the board

Options:
  --record FILE
             writes the game's record to FILE as it is played, one press at a time, so that
             a closed window or a crash loses nothing; a game already in FILE is kept as FILE~
  --report OUT.pdf SCRIPT
             plays SCRIPT (a script of velisca-cli, a scenario file or a recorded game)
             without windows and writes the run's PDF report to OUT.pdf
  --class-report OUT.pdf FILE...
             replays the recorded games of a class without windows, as velisca-cli --class
             ranks them, and writes the class report (the lesson, the date, the chart of the
             games' cumulative profits beside the advisor's, the class table) to OUT.pdf
  --help     prints this text and exits
  --version  prints the version and the licence and exits
)";
}

std::string gameVersion()
{
    // VELISCA_VERSION has to be a string literal, since the compiler joins it to its neighbours.
    return "velisca " VELISCA_VERSION
           "\n"
           "Copyright (C) 2011-2026 The Velisca developers\n"
           "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::optional<int> answerInformationOptions(int argc, char* argv[])
{
    // The scan starts after the program's name and looks at every position until a match:
    // "--version --help" prints the version, and "--record --help" prints the usage rather than
    // taking "--help" as a file name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << gameUsage();
            return 0;
        }
        if (argument == "--version") {
            std::cout << gameVersion();
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace velisca::ui
