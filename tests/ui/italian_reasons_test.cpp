// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons the game's files give velisca-cli in English, as the windows say them in Italian:
// every reason a file of the game can be refused for, raised by the reader itself.

#include <gtest/gtest.h>

#include "record/script_file.hpp"
#include "ui/files/italian_reasons.hpp"

namespace velisca::ui::test {
namespace {

QString refusal(const std::string& text)
{
    try {
        const record::ScriptFile file = record::ScriptFile::ofText("lezione.txt", text);
        for (const record::NumberedLine& line : file.lines()) file.read(line);
    } catch (const record::ScriptError& error) {
        return italianError(error);
    }
    return {};
}

TEST(ItalianReasons, EveryReasonAFileIsRefusedForIsSaidInItalian)
{
    const struct {
        std::string text;
        const char* said;
    } cases[] = {
        {"confirm\nvola via\n", "lezione.txt, riga 2: non è un comando: vola via"},
        {"board.ordine_N1\n", "lezione.txt, riga 1: un'assegnazione vuole '=': board.ordine_N1"},
        {"scenario.nessuno=3\n", "lezione.txt, riga 1: nessun valore si chiama 'scenario.nessuno'"},
        {"seed sette\n", "lezione.txt, riga 1: seed vuole un numero intero, non 'sette'"},
        {"reseed -1\n", "lezione.txt, riga 1: reseed vuole un numero intero da 0 a 4294967295, non '-1'"},
        {std::string("confirm\n\0\n", 10), "lezione.txt, riga 2: contiene un carattere NUL: non è un file di testo"},
        {"confirm\n\xff\n", "lezione.txt, riga 2: non è testo UTF-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.text), QString::fromUtf8(c.said)) << c.text;
}

TEST(ItalianReasons, TheSystemsReasonsAndMessagesItDoesNotKnow)
{
    EXPECT_EQ(italianReason(std::string_view("cannot be read: Input/output error")),
              QStringLiteral("non si può leggere: errore di lettura o scrittura sul disco"));
    EXPECT_EQ(italianReason(QStringLiteral("No space left on device")), QStringLiteral("spazio esaurito sul disco"));
    EXPECT_EQ(italianReason(std::string_view("the text of scenario.durata holds a line end: a script keeps every "
                                             "text on one line")),
              QStringLiteral("il testo di scenario.durata va a capo: un file del gioco tiene ogni testo su una riga"));
    // A message the game fixes stays as it is.
    EXPECT_EQ(italianReason(std::string_view("''tre'' is not a valid integer value")),
              QStringLiteral("''tre'' is not a valid integer value"));
}

}  // namespace
}  // namespace velisca::ui::test
