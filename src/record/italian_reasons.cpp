// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/italian_reasons.hpp"

#include "record/lesson_file.hpp"

#include <array>
#include <utility>

namespace velisca::cli {

namespace {

// The beginnings of the reasons a line is refused and how a teacher reads them; what follows
// the beginning (the line quoted) is kept.
const std::array<std::pair<std::string_view, std::string_view>, 5> beginnings = {{
    {"not a command: ", "non è un comando: "},
    {"no value is named ", "nessun valore si chiama "},
    {"an assignment needs '=': ", "un'assegnazione vuole '=': "},
    {"seed needs a whole number, not ", "seed vuole un numero intero, non "},
    {"reseed needs a whole number from 0 to 4294967295, not ", "reseed vuole un numero intero da 0 a 4294967295, non "},
}};

}  // namespace

std::string italianLineReason(std::string_view reason)
{
    for (const auto& [english, italian] : beginnings)
        if (reason.starts_with(english)) return std::string(italian).append(reason.substr(english.size()));
    return std::string(reason);
}

std::string italianReasonOf(const ScriptFileError& error) { return italianLineReason(italianReason(error)); }

}  // namespace velisca::cli
