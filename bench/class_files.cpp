// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmarks' class of recorded games into a folder, for velisca-cli --class:
//   velisca-class-files FOLDER [GAMES [DAYS [own-demand]]]
// With "own-demand" every game meets demand of its own ("variabili", each its seed).
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "class_games.hpp"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: velisca-class-files FOLDER [GAMES [DAYS [own-demand]]]\n";
        return 2;
    }
    const int games = argc > 2 ? std::atoi(argv[2]) : 40;
    const int days = argc > 3 ? std::atoi(argv[3]) : 365;
    const bool ownDemand = argc > 4 && std::strcmp(argv[4], "own-demand") == 0;
    for (const std::string& file : velisca::bench::writeClassGames(argv[1], games, days, ownDemand))
        std::cout << file << '\n';
    return 0;
}
