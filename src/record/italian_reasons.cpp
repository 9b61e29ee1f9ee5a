// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/italian_reasons.hpp"

#include <array>
#include <utility>

namespace velisca::cli {

namespace {

// The beginnings of the reader's reasons and how a teacher reads them; what follows the
// beginning (the line quoted, the system's reason) is kept.
const std::array<std::pair<std::string_view, std::string_view>, 11> beginnings = {{
    {"not a command: ", "non è un comando: "},
    {"no value is named ", "nessun valore si chiama "},
    {"an assignment needs '=': ", "un'assegnazione vuole '=': "},
    {"seed needs a whole number, not ", "seed vuole un numero intero, non "},
    {"reseed needs a whole number from 0 to 4294967295, not ", "reseed vuole un numero intero da 0 a 4294967295, non "},
    {"holds a NUL character: not a text file", "contiene un carattere NUL: non è un file di testo"},
    {"is not UTF-8 text", "non è testo UTF-8"},
    {"cannot be opened: ", "non si può aprire: "},
    {"cannot be read: ", "non si può leggere: "},
    {"is a folder, not a script", "è una cartella, non una partita"},
    {"is larger than 1 GiB, too large for a script", "è più grande di 1 GiB"},
}};

}  // namespace

std::string italianReason(std::string_view reason)
{
    for (const auto& [english, italian] : beginnings)
        if (reason.starts_with(english)) return std::string(italian).append(reason.substr(english.size()));
    return std::string(reason);
}

}  // namespace velisca::cli
