// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/script_line.hpp"

#include <array>
#include <charconv>

#include "record/script_prefixes.hpp"
#include "model/board.hpp"
#include "model/scenario.hpp"

namespace velisca::record {

namespace {

// Turns one script line into a ScriptLine, judging it by its start. A blank line or a comment says
// nothing, a record or lesson prefix makes it an assignment split at the first "=", and the rest
// must match the table of command words. Nothing is played here, and the name and text returned
// are views into the caller's line, which must outlive them. What does not fit raises ScriptError,
// with the line quoted through lineForMessage.
constexpr std::string_view blanks = " \t";

// "seed N", "reseed N": any whole number that fits in 64 bits, signed or not, with its sign.
std::uint64_t seedValue(std::string_view command, std::string_view text)
{
    // from_chars refuses a leading "+", so it is taken off here. The signed attempt below reads
    // text itself, so "+-5" fails both and is refused.
    const std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
    std::uint64_t unsignedValue = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), unsignedValue);
    // The end must be reached too, or "12x" would pass as 12.
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) return unsignedValue;
    std::int64_t signedValue = 0;
    auto [end2, error2] = std::from_chars(text.data(), text.data() + text.size(), signedValue);
    // Only negative numbers still succeed here. They keep their 64-bit pattern: "-1" becomes
    // 18446744073709551615.
    if (!text.empty() && error2 == std::errc() && end2 == text.data() + text.size())
        return static_cast<std::uint64_t>(signedValue);
    throw ScriptError(std::string(command) + " needs a whole number, not '" + lineForMessage(text) + "'");
}

// "reseed N": a "casuali" day's seed, a whole number from 0 to 4294967295.
std::uint64_t reseedValue(std::string_view text)
{
    const std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
    // The 32-bit type sets the range: 4294967296 overflows and is refused, and so is "-1", because
    // an unsigned from_chars takes no minus sign.
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) return value;
    throw ScriptError("reseed needs a whole number from 0 to 4294967295, not '" + lineForMessage(text) + "'");
}

[[noreturn]] void unknownValue(std::string_view name)
{
    throw ScriptError("no value is named '" + lineForMessage(name) + "'");
}

ScriptLine assignment(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) throw ScriptError("an assignment needs '=': " + lineForMessage(line));
    const bool toScenario = line.starts_with(scenarioPrefix);
    // Blanks between the name and "=" belong to neither.
    const std::string_view fullName = trimmed(line.substr(0, equals));
    // Cannot run past the end: the prefix holds no "=" and ends in a dot, so trimming leaves it
    // whole. "board.=5" gives an empty name, which is then looked up like the others.
    const std::string_view name = fullName.substr(toScenario ? scenarioPrefix.size() : boardPrefix.size());
    // Built once and used only to look names up; the texts of the game being played are not
    // touched here.
    static const Scenario scenario;
    static const Board board;
    if (toScenario ? !scenario.find(name) : !board.find(name)) unknownValue(fullName);
    return {.kind = toScenario ? ScriptLine::Kind::scenarioText : ScriptLine::Kind::boardText,
            .name = name,
            .text = line.substr(equals + 1)};
}

// The lesson's own code checks the field's name and text: a lesson is read whole.
ScriptLine lessonField(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) throw ScriptError("a lesson field needs '=': " + lineForMessage(line));
    // The name is trimmed before the prefix is cut off, so blanks before "=" do not become part of
    // it.
    return {.kind = ScriptLine::Kind::lessonField,
            .name = trimmed(line.substr(0, equals)).substr(lessonPrefix.size()),
            .text = line.substr(equals + 1)};
}

struct Word {
    std::string_view word;
    ScriptLine::Kind kind;
    bool takesArgument;
};

constexpr std::array<Word, 9> words = {{
    {"confirm", ScriptLine::Kind::confirm, false},
    {"step", ScriptLine::Kind::step, false},
    {"advise", ScriptLine::Kind::advise, false},
    {"auto", ScriptLine::Kind::automatic, false},
    {"new", ScriptLine::Kind::newGame, false},
    {"dump", ScriptLine::Kind::dump, false},
    {"print", ScriptLine::Kind::print, true},
    {"seed", ScriptLine::Kind::seed, true},
    {"reseed", ScriptLine::Kind::reseed, true},
}};

}  // namespace

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(blanks);
    // Without this return a text of blanks alone would make substr throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

ScriptLine readScriptLine(std::string_view line)
{
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos || line[first] == '#') return {};
    // Only the blanks in front go: those at the end belong to an assignment's text. Commands are
    // trimmed on both sides further down.
    line.remove_prefix(first);
    if (line.starts_with(scenarioPrefix) || line.starts_with(boardPrefix)) return assignment(line);
    if (line.starts_with(lessonPrefix)) return lessonField(line);

    const std::string_view command = trimmed(line);
    const auto gap = command.find_first_of(blanks);
    const std::string_view word = command.substr(0, gap);
    const std::string_view argument = gap == std::string_view::npos ? std::string_view() : trimmed(command.substr(gap));
    for (const Word& w : words) {
        // Passes over a word whose argument is missing or unwanted, so "seed" alone and "step 3"
        // both end as "not a command".
        if (w.word != word || w.takesArgument == argument.empty()) continue;
        ScriptLine read;
        read.kind = w.kind;
        // The name is not looked up here, so an unknown one is refused only when the print is
        // carried out.
        if (w.kind == ScriptLine::Kind::print) read.name = argument;
        if (w.kind == ScriptLine::Kind::seed) read.number = seedValue(word, argument);
        if (w.kind == ScriptLine::Kind::reseed) read.number = reseedValue(argument);
        return read;
    }
    throw ScriptError("not a command: " + lineForMessage(command));
}

std::string lineForMessage(std::string_view line)
{
    constexpr std::size_t most = 80;
    std::size_t cut = line.size();
    if (line.size() > most) {
        // Steps back while the first byte left out is a continuation byte. A three-byte character
        // at offsets 79 to 81 moves the cut from 80 to 79 and is dropped whole.
        cut = most;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    }
    // A control character would act on the terminal instead of showing: it is written as an
    // escape (a CR as \r, so a file with CR-only line ends shows what it holds).
    constexpr std::string_view digits = "0123456789abcdef";
    std::string shown;
    shown.reserve(cut + 8);
    for (std::size_t i = 0; i < cut; ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // The controls U+0080 to U+009F are two bytes in UTF-8, 0xC2 and then the code itself, so
        // both must be looked at together.
        const bool c1 = byte == 0xC2 && i + 1 < cut && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(line[i + 1]) <= 0x9F;
        if (byte == '\r')
            shown += "\\r";
        else if (byte == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            shown.append("\\x").append(1, digits[byte >> 4]).append(1, digits[byte & 0xF]);
        else if (c1) {
            const auto code = static_cast<unsigned char>(line[++i]);
            shown.append("\\u00").append(1, digits[code >> 4]).append(1, digits[code & 0xF]);
        } else
            shown += static_cast<char>(byte);
    }
    if (cut < line.size()) shown += "…";
    return shown;
}

// Searches the whole table, so a word that is no press, such as "dump", is found too; a kind
// without a word, such as a comment, gives an empty view.
std::string_view pressWord(ScriptLine::Kind kind)
{
    for (const Word& w : words)
        if (w.kind == kind) return w.word;
    return {};
}

}  // namespace velisca::record
