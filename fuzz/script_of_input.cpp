// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the script that the fuzzer plays for an input file, one line each, as a regression
// test replays it: velisca-fuzz-script CRASH_FILE > tests/invariants/regressions/NAME.txt
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_script.hpp"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: velisca-fuzz-script INPUT_FILE\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 2;
    }
    const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    velisca::fuzz::FuzzScript script;
    script.echoTo(std::cout);
    const auto problem = script.play(input);
    if (problem) std::cerr << *problem << '\n';
    return problem ? 1 : 0;
}
