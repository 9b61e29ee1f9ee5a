// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: any input becomes a script of velisca-cli, played in-process. A crash, a
// sanitizer report, a refused line or a message that is not one of the game's fails the run.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "fuzz/fuzz_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    velisca::fuzz::FuzzScript script;
    const auto problem = script.play(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem) return 0;
    std::cerr << "velisca fuzz: " << *problem << "\nscript played:\n";
    for (const auto& line : script.script()) std::cerr << "  " << line << '\n';
    std::cerr.flush();
    std::abort();
}
