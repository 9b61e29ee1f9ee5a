// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/lesson_file.hpp"

#include <array>
#include <charconv>
#include <map>

#include "record/script_prefixes.hpp"

namespace velisca::record {

namespace {

// What is wrong with a line, said in both of the game's languages.
struct Problem {
    std::string english, italian;
};

// Both readers of a whole file raise their faults here, so the English and the Italian reason
// travel together. A line of 0 blames the file as a whole.
[[noreturn]] void refuse(const ScriptFile& file, long line, const Problem& problem)
{
    throw LessonFileError(file.name(), line, problem.english, problem.italian);
}

std::string quoted(std::string_view text) { return "«" + lineForMessage(text) + "»"; }

// These must be the names setField takes: readField notes only names listed here, so a field known
// to setField alone could be repeated without being refused.
constexpr std::array<std::string_view, 3> fieldNames = {"titolo", "seme", "consente"};

bool isField(std::string_view name)
{
    for (const std::string_view field : fieldNames)
        if (field == name) return true;
    return false;
}

// "S", "A", both or neither, in any order, parted by blanks or commas.
std::optional<Problem> readAllowed(std::string_view text, LessonRules& rules)
{
    const std::string_view list = trimmed(text);
    // The flags start false, so an empty list allows neither key. They reach rules only after the
    // whole list has been read; a refused list leaves rules as they were.
    bool advisor = false, automatic = false;
    // "nessuno" counts only as the whole text. Next to a key, as in "nessuno S", it is read as a
    // key and refused.
    if (list != "nessuno") {
        std::size_t at = 0;
        while (at < list.size()) {
            const auto start = list.find_first_not_of(" \t,", at);
            // Only separators are left, as after the comma in "S,".
            if (start == std::string_view::npos) break;
            const auto end = list.find_first_of(" \t,", start);
            const std::string_view key = list.substr(start, end == std::string_view::npos ? end : end - start);
            at = end == std::string_view::npos ? list.size() : end;
            // Points to the flag the key sets, or to nothing for an unknown key. A flag already
            // true means the key was given before, so "S s" is refused, and so is "SA", which is
            // read as one key.
            bool* allowed = key == "S" || key == "s" ? &advisor : key == "A" || key == "a" ? &automatic : nullptr;
            if (!allowed || *allowed)
                return Problem{
                    "lezione.consente lists S (the advisor), A (automatic play), both or neither (empty "
                    "or 'nessuno'), each once, not '" +
                        lineForMessage(list) + "'",
                    "lezione.consente elenca S (il consigliere), A (il gioco automatico), tutti e due o "
                    "nessuno (vuoto o «nessuno»), ognuno una volta sola, non " +
                        quoted(list)};
            *allowed = true;
        }
    }
    rules.allowsAdvisor = advisor;
    rules.allowsAutomaticPlay = automatic;
    return std::nullopt;
}

std::optional<Problem> readSeed(std::string_view text, LessonRules& rules)
{
    const std::string_view value = trimmed(text);
    // std::from_chars takes no plus sign, so one is removed first; "++5" still fails on the
    // second.
    const std::string_view digits = value.starts_with('+') ? value.substr(1) : value;
    // The 32-bit unsigned type sets the range: from_chars reports 4294967296 as out of range and
    // does not accept "-1".
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    // The end must be reached as well, because from_chars stops without an error at the "x" of
    // "12x".
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return Problem{"lezione.seme needs a whole number from 0 to 4294967295, not '" + lineForMessage(value) + "'",
                       "il seme (lezione.seme) è un numero intero da 0 a 4294967295, non " + quoted(value)};
    rules.seed = seed;
    return std::nullopt;
}

// Stores one field's value, both for readField and for applyLessonField. It knows nothing of
// repeats, which readField checks before calling it.
std::optional<Problem> setField(Lesson& lesson, std::string_view name, std::string_view text)
{
    if (name == "titolo") {
        const std::string_view title = trimmed(text);
        if (title.empty())
            return Problem{"lezione.titolo is empty: a lesson needs a title",
                           "il titolo della lezione (lezione.titolo) è vuoto"};
        lesson.title = std::string(title);
        return std::nullopt;
    }
    if (name == "seme") return readSeed(text, lesson.rules);
    if (name == "consente") {
        // Noted apart from the rules, because a lesson without this line allows both keys while an
        // empty line allows neither, and lessonFileText writes the line back only where there was
        // one.
        lesson.namesAllowed = true;
        return readAllowed(text, lesson.rules);
    }
    return Problem{
        "no lesson field is named 'lezione." + lineForMessage(name) + "' (titolo, seme, consente)",
        "l'intestazione non ha un campo lezione." + lineForMessage(name) + " (i campi sono titolo, seme e consente)"};
}

Problem repeated(std::string_view name, long first)
{
    return {"lezione." + std::string(name) + " is given twice (first on line " + std::to_string(first) + ")",
            "il campo lezione." + std::string(name) + " è ripetuto (c'è già alla riga " + std::to_string(first) + ")"};
}

// Reads "lezione.NAME=TEXT" into lesson; seen holds the line of each field met so far.
std::optional<Problem> readField(std::string_view line, Lesson& lesson, std::map<std::string, long>& seen, long number)
{
    // The first "=" parts name and text, so a title may hold others.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return Problem{"a lesson field needs '=': " + lineForMessage(line),
                       "un campo dell'intestazione si scrive lezione.NOME=TESTO, non " + quoted(line)};
    // The line must already be trimmed and start with lessonPrefix, as both callers make sure;
    // substr relies on it. Blanks before the "=" are dropped, so "lezione.titolo =x" names
    // "titolo".
    const std::string name(trimmed(line.substr(0, equals)).substr(lessonPrefix.size()));
    if (isField(name)) {
        // A repeat is refused before its text is looked at, with the line where the field first
        // stood.
        if (const auto first = seen.find(name); first != seen.end()) return repeated(name, first->second);
        seen.emplace(name, number);
    }
    return setField(lesson, name, line.substr(equals + 1));
}

// The line of the first field met, 0 when there is none.
long firstLine(const std::map<std::string, long>& seen)
{
    long first = 0;
    for (const auto& [name, line] : seen)
        if (first == 0 || line < first) first = line;
    return first;
}

}  // namespace

LessonFileError::LessonFileError(std::string file, long line, std::string reason, std::string italianReason)
    : ScriptFileError(std::move(file), line, std::move(reason)), italianReason_(std::move(italianReason))
{
}

std::string italianReason(const ScriptFileError& error)
{
    if (const auto* lesson = dynamic_cast<const LessonFileError*>(&error)) return lesson->italianReason();
    // The reasons of the reading of a script, as script_file says them.
    static const std::array<std::pair<std::string_view, std::string_view>, 6> reasons = {{
        {"cannot be opened: ", "non si può aprire: "},
        {"cannot be read: ", "non si può leggere: "},
        {"is a folder", "è una cartella, non un file"},
        {"is larger than", "è più grande di 1 GiB: non è una lezione"},
        {"is not UTF-8 text", "non è testo UTF-8"},
        {"holds a NUL character", "contiene un carattere NUL: non è un file di testo"},
    }};
    const std::string& reason = error.reason();
    // An Italian text ending in ": " is followed by the rest of the reason, in the system's own
    // words. The others are whole sentences, and what follows the matched English words is
    // dropped.
    for (const auto& [english, italian] : reasons)
        if (reason.starts_with(english))
            return std::string(italian) + (italian.ends_with(": ") ? reason.substr(english.size()) : std::string());
    return reason;
}

// One field anywhere is enough, even after other lines. A field behind a "#" does not count, since
// the trimmed line then starts with "#".
bool isLessonFile(const ScriptFile& file)
{
    for (const NumberedLine& line : file.lines())
        if (trimmed(line.text).starts_with(lessonPrefix)) return true;
    return false;
}

// Walks the file once through three parts: notes, header, scenario. The part decides what a
// comment line means and whether a lezione. field may still come; it never goes back.
Lesson readLessonFile(const ScriptFile& file)
{
    // Serves only to look up names, so one default scenario is built once and shared by all calls.
    static const Scenario names;
    Lesson lesson;
    std::map<std::string, long> seen;
    enum class Part { notes, header, scenario } part = Part::notes;
    for (const NumberedLine& numbered : file.lines()) {
        std::string_view line = numbered.text;
        // Removed from line itself, not only from the trimmed content, because a scenario text is
        // taken from line and would otherwise end in the carriage return.
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::string_view content = trimmed(line);
        if (content.empty() || content.starts_with('#')) {
            // Only comments and empty lines of the header part belong to the lesson's text; those
            // among the notes or after the first scenario line are dropped. The blank after "#"
            // stays here, and lessonMarkdown removes it.
            if (part == Part::header) lesson.text.emplace_back(content.empty() ? content : content.substr(1));
            continue;
        }
        if (content.starts_with(lessonPrefix)) {
            if (part == Part::scenario)
                refuse(
                    file, numbered.number,
                    {"the lesson's header comes before its scenario lines: " + lineForMessage(content),
                     "l'intestazione della lezione va prima delle righe dello scenario, non dopo: " + quoted(content)});
            if (const auto problem = readField(content, lesson, seen, numbered.number))
                refuse(file, numbered.number, *problem);
            part = Part::header;
            continue;
        }
        if (content.starts_with(scenarioPrefix)) {
            // This position counts from the trimmed content and serves for the name only. In "
            // scenario.durata=120" it is 15, while the "=" stands at 17 in line, so the text below
            // is cut with a search of its own.
            const auto equals = content.find('=');
            const std::string_view name = equals == std::string_view::npos
                                              ? std::string_view()
                                              : trimmed(content.substr(0, equals)).substr(scenarioPrefix.size());
            const auto key = names.find(name);
            if (equals == std::string_view::npos || !key)
                refuse(file, numbered.number,
                       {"not a scenario line: " + lineForMessage(content),
                        "non è una riga dello scenario: " + quoted(content) +
                            " (scenario.NOME=TESTO, con NOME uno dei 41 dati)"});
            // The text is what follows the first "=" to the line end, blanks included.
            lesson.scenario.emplace_back(*key, std::string(line.substr(line.find('=') + 1)));
            part = Part::scenario;
            continue;
        }
        refuse(file, numbered.number,
               {"a lesson holds its header, its text and scenario lines only, not: " + lineForMessage(content),
                "una lezione contiene solo l'intestazione, il testo e le righe scenario.NOME=TESTO, non " +
                    quoted(content)});
    }
    // setField refuses an empty title, so an empty one here means that no titolo line was met. The
    // first header line is blamed, or the whole file when there is no field at all.
    if (lesson.title.empty())
        refuse(file, firstLine(seen),
               {"a lesson needs its title: lezione.titolo=…", "manca il titolo della lezione: lezione.titolo=…"});
    while (!lesson.text.empty() && trimmed(lesson.text.back()).empty()) lesson.text.pop_back();
    // Empty lines at both ends of the text go, among them the bare "#" lines that lessonFileText
    // puts around it; without this each opening and saving would add two more.
    std::size_t blankLead = 0;
    while (blankLead < lesson.text.size() && trimmed(lesson.text[blankLead]).empty()) ++blankLead;
    lesson.text.erase(lesson.text.begin(), lesson.text.begin() + static_cast<std::ptrdiff_t>(blankLead));
    return lesson;
}

// Uses the same readField as readLessonFile, but skips every other line and does not check where
// the fields stand.
void checkLessonFields(const ScriptFile& file)
{
    // Filled only because readField needs somewhere to store the values; it is thrown away at the
    // end.
    Lesson lesson;
    std::map<std::string, long> seen;
    for (const NumberedLine& numbered : file.lines()) {
        const std::string_view content =
            trimmed(numbered.text.ends_with('\r') ? numbered.text.substr(0, numbered.text.size() - 1) : numbered.text);
        if (!content.starts_with(lessonPrefix)) continue;
        if (const auto problem = readField(content, lesson, seen, numbered.number))
            refuse(file, numbered.number, *problem);
    }
    // A script without lesson fields passes; once it has one, it needs a title too.
    if (!seen.empty() && !seen.contains("titolo"))
        refuse(file, firstLine(seen),
               {"a lesson needs its title: lezione.titolo=…", "manca il titolo della lezione: lezione.titolo=…"});
}

void applyLessonField(Lesson& lesson, std::string_view name, std::string_view text)
{
    // The whole lesson is replaced, so no seed or allowed keys of an earlier one carry over to the
    // new title.
    if (name == "titolo") lesson = Lesson();
    if (const auto problem = setField(lesson, name, text)) throw ScriptError(problem->english);
}

Scenario lessonScenario(const Lesson& lesson)
{
    Scenario scenario;
    applyScenarioTexts(scenario, lesson.scenario);
    return scenario;
}

std::string lessonMarkdown(const Lesson& lesson)
{
    std::string text;
    for (const std::string& line : lesson.text) {
        // One blank at most is removed, so the indentation Markdown needs survives: a line with
        // five blanks after its "#" keeps four.
        text += std::string_view(line).substr(line.starts_with(' ') ? 1 : 0);
        text += '\n';
    }
    return text;
}

// Builds the whole text in memory in the order readLessonFile asks for: fields, text, scenario. A
// text that checkWritable refuses therefore leaves no half-written file behind.
std::string lessonFileText(const Lesson& lesson, const Scenario& scenario, std::string_view date)
{
    // These comments stand before the first field, so readLessonFile takes them as notes and they
    // do not enter the lesson's text when the file is opened again.
    std::string text = "# Velisca: lezione\n# salvata il " + std::string(date) + " con Velisca " +
                       std::string(programVersion) +
                       "\n"
                       "# Le righe lezione.NOME=TESTO sono l'intestazione (titolo, seme, consente); le righe di\n"
                       "# commento che le seguono, fino alla prima riga scenario.NOME=TESTO, sono il testo della\n"
                       "# lezione. \"Partita › Apri lezione…\" la apre; velisca-cli FILE la gioca.\n";
    text.append(lessonPrefix).append("titolo=").append(lesson.title).append("\n");
    // Tests whether a seed is there, not its value, so a seed of 0 is written too.
    if (lesson.rules.seed) text.append(lessonPrefix).append("seme=").append(std::to_string(*lesson.rules.seed)) += '\n';
    if (lesson.namesAllowed) {
        // Becomes "S", "A" or "S A"; with neither key the word "nessuno" is written, which
        // readAllowed takes like an empty text.
        std::string allowed;
        if (lesson.rules.allowsAdvisor) allowed = "S";
        if (lesson.rules.allowsAutomaticPlay) allowed += allowed.empty() ? "A" : " A";
        text.append(lessonPrefix).append("consente=").append(allowed.empty() ? "nessuno" : allowed) += '\n';
    }
    text += "#\n";
    for (const std::string& line : lesson.text) text.append("#").append(line) += '\n';
    text += "#\n";
    // Every text is written, also one the lesson left at its default, so the saved file does not
    // depend on the defaults.
    for (std::size_t i = 0; i < Scenario::size; ++i) {
        const ScenarioKey key = Scenario::key(i);
        checkWritable(scenarioPrefix, scenario.name(key), scenario.text(key));
        text.append(scenarioPrefix).append(scenario.name(key)).append("=").append(scenario.text(key)) += '\n';
    }
    return text;
}

}  // namespace velisca::record
