// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/italian_reasons.hpp"

#include <array>

#include "record/lesson_file.hpp"

namespace velisca::record {

namespace {

// A reason made of fixed words around a part of its own (a name, a line, the system's reason).
struct Pattern {
    // An empty englishBefore marks a pattern whose fixed words follow the part. italianReasonText
    // then searches for englishAfter anywhere in the reason, and italianBefore goes unused.
    std::string_view englishBefore;
    std::string_view englishAfter;
    std::string_view italianBefore;
    std::string_view italianAfter;
    bool partIsAReason;  // the part between is the system's reason, said in Italian too
};

// The first pattern that matches wins, so order matters where two could fit. The size must equal
// the number of entries: a missing one would leave a Pattern of empty strings, which matches every
// reason and returns it unchanged before systemReasons is tried.
constexpr std::array<Pattern, 21> patterns = {{
    {"no value is named '", "'", "nessun valore si chiama '", "'", false},
    {"the text of ", " holds a line end: a script keeps every text on one line", "il testo di ",
     " va a capo: un file del gioco tiene ogni testo su una riga", false},
    {"the text of ", " is not UTF-8 text without NUL characters: a script could not hold it", "il testo di ",
     " non è testo UTF-8 senza caratteri NUL: un file del gioco non potrebbe contenerlo", false},
    {"not a scenario line: ", "", "non è una riga di scenario: ", "", false},
    {"cannot be opened: ", "", "non si può aprire: ", "", true},
    {"cannot be read: ", "", "non si può leggere: ", "", true},
    {"is a folder, not a script", "", "è una cartella, non un file del gioco", "", false},
    {"is larger than 1 GiB, too large for a script", "", "è più grande di 1 GiB, troppo per un file del gioco", "", false},
    {"reseed needs a whole number from 0 to 4294967295, not '", "'",
     "reseed vuole un numero intero da 0 a 4294967295, non '", "'", false},
    {"an assignment needs '=': ", "", "un'assegnazione vuole '=': ", "", false},
    {"not a command: ", "", "non è un comando: ", "", false},
    {"holds a NUL character: not a text file", "", "contiene un carattere NUL: non è un file di testo", "", false},
    {"is not UTF-8 text", "", "non è testo UTF-8", "", false},
    {"", " needs a whole number, not '", "", " vuole un numero intero, non '", false},
    {"does not fit in the memory left to the program", "", "non entra nella memoria rimasta al programma", "", false},
    {"nobody reads from the pipe", "", "nessun programma legge da quella pipe", "", false},
    {"this game is being recorded into it", "", "questa partita si sta registrando in quel file", "", false},
    {"is not a plain file", "", "non è un file normale", "", false},
    {"the file keeps being replaced by another program", "", "un altro programma continua a sostituire il file", "", false},
    {"the game already there cannot be kept as ", "", "la partita che c'è non si può mettere da parte come ", "", false},
    {"plays past ", " days, as many as the day book keeps: the game was stopped there", "gioca oltre ",
     " giorni, quanti ne tiene il registro: la partita si è fermata lì", false},
}};

// The system's reasons a file meets most, as the C library says them in English.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> systemReasons = {{
    {"No such file or directory", "file o cartella inesistente"},
    {"Permission denied", "permesso negato"},
    {"Is a directory", "è una cartella"},
    {"Not a directory", "una parte del percorso non è una cartella"},
    {"No space left on device", "spazio esaurito sul disco"},
    {"Disk quota exceeded", "quota del disco superata"},
    {"Read-only file system", "il disco è di sola lettura"},
    {"Input/output error", "errore di lettura o scrittura sul disco"},
    {"File name too long", "nome del file troppo lungo"},
    {"Too many open files", "troppi file aperti"},
    {"File exists", "il file esiste già"},
    {"Operation not permitted", "operazione non permessa"},
}};

// The whole text must match an entry exactly; anything else comes back as it came, so a reason
// without a translation is still shown.
std::string systemReasonInItalian(std::string_view reason)
{
    for (const auto& [english, italian] : systemReasons)
        if (reason == english) return std::string(italian);
    return std::string(reason);
}

}  // namespace

// Tries the patterns in order and puts the Italian words around the part cut out of the reason:
// "cannot be opened: Permission denied" leaves the part "Permission denied" and becomes "non si
// può aprire: permesso negato".
std::string italianReasonText(std::string_view reason)
{
    for (const Pattern& p : patterns) {
        if (!reason.starts_with(p.englishBefore)) continue;
        const std::string_view rest = reason.substr(p.englishBefore.size());
        if (p.englishBefore.empty()) {
            // The fixed words follow the part: "ordine needs a whole number, not 'x'".
            const std::size_t at = rest.find(p.englishAfter);
            // Every reason starts with an empty englishBefore, so only this search tells whether
            // the pattern applies.
            if (at == std::string_view::npos) continue;
            // In "ordine needs a whole number, not 'x'" the text before the fixed words is
            // "ordine" and the text after them is "x'". The closing quote comes from that tail,
            // which is why italianAfter ends with an open one.
            return std::string(rest.substr(0, at)) + std::string(p.italianAfter) +
                   std::string(rest.substr(at + p.englishAfter.size()));
        }
        // Two patterns start with "the text of " and differ only in their endings, so a wrong
        // ending moves on to the next pattern. An empty englishAfter always fits, and the part is
        // then all that remains.
        if (!rest.ends_with(p.englishAfter)) continue;
        const std::string_view part = rest.substr(0, rest.size() - p.englishAfter.size());
        return std::string(p.italianBefore) + (p.partIsAReason ? systemReasonInItalian(part) : std::string(part)) +
               std::string(p.italianAfter);
    }
    // With no fixed words around it, the reason may still be the system's alone, as "Permission
    // denied".
    return systemReasonInItalian(reason);
}

std::string italianReasonOf(const ScriptFileError& error)
{
    // A lesson's error brings its own Italian text, so it is asked for first; most of its English
    // reasons have no pattern above.
    if (const auto* lesson = dynamic_cast<const LessonFileError*>(&error)) return lesson->italianReason();
    return italianReasonText(error.reason());
}

}  // namespace velisca::record
