// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_script.hpp"

#include <array>
#include <limits>

#include "record/lesson_file.hpp"
#include "record/script_file.hpp"
#include "model/demand_generator.hpp"
#include "model/readings.hpp"
#include "model/text_forms.hpp"

namespace velisca::fuzz {

namespace {

constexpr std::array<std::string_view, 5> commands = {"confirm", "step", "advise", "auto", "new"};
constexpr std::string_view scenarioPrefix = "scenario.";
constexpr std::string_view boardPrefix = "board.";

std::size_t hashOf(std::string_view text)
{
    std::size_t h = 14695981039346656037u;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211u;
    return h;
}

// The name itself when the record holds it, otherwise one of the record's names.
template <typename Record>
std::string_view resolveName(const Record& record, std::string_view name)
{
    if (record.find(name)) return name;
    return record.name(Record::key(hashOf(name) % Record::size));
}

}  // namespace

std::optional<std::string> FuzzScript::play(std::string_view input)
{
    demandGenerator::forgetQueuedReseeds();
    if (auto problem = run("seed 0")) return problem;
    // The input is read as velisca-cli reads a file; one that is not text is refused with its
    // line number, and its lines are then played as they come, so the game is fuzzed either way.
    std::vector<std::string_view> lines;
    std::optional<record::ScriptFile> file;
    try {
        file.emplace(record::ScriptFile::ofText("input", std::string(input)));
        for (const record::NumberedLine& line : file->lines()) lines.push_back(line.text);
    } catch (const record::ScriptFileError& error) {
        if (error.file() != "input" || error.line() < 1 || error.reason().empty())
            return "a refused input names no line: " + std::string(error.what());
        while (!input.empty()) {
            const auto end = input.find('\n');
            lines.push_back(input.substr(0, end));
            input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        }
    }
    for (const std::string_view line : lines) {
        const std::string command = playable(line) ? std::string(line) : decode(line);
        if (isAutomaticPlay(command))
            if (auto problem = run(shortRunFrom(line))) return problem;
        if (auto problem = run(command)) return problem;
    }
    return std::nullopt;
}

std::optional<std::string> FuzzScript::run(std::string line)
{
    script_.push_back(std::move(line));
    if (echo_) *echo_ << script_.back() << std::endl;
    return runner_.run(script_.back());
}

// A line that the kind reading takes as it stands and that prints nothing but messages; a
// lesson's field only with a name and a text the field takes.
bool FuzzScript::playable(std::string_view line)
{
    try {
        const record::ScriptLine read = record::readScriptLine(line);
        if (read.kind == record::ScriptLine::Kind::lessonField) {
            record::Lesson scratch;
            record::applyLessonField(scratch, read.name, read.text);
        }
        return read.kind != record::ScriptLine::Kind::print && read.kind != record::ScriptLine::Kind::dump;
    } catch (const record::ScriptError&) {
        return false;
    }
}

bool FuzzScript::isAutomaticPlay(std::string_view line)
{
    return playable(line) && record::readScriptLine(line).kind == record::ScriptLine::Kind::automatic;
}

std::string FuzzScript::decode(std::string_view line) const
{
    const bool toScenario = line.starts_with(scenarioPrefix);
    if (toScenario || line.starts_with(boardPrefix)) {
        line.remove_prefix(toScenario ? scenarioPrefix.size() : boardPrefix.size());
        const auto equals = line.find('=');
        const std::string_view name = line.substr(0, equals);
        const std::string_view text = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
        const Game& game = runner_.game();
        const std::string_view known = toScenario ? resolveName(game.scenario, name) : resolveName(game.board, name);
        return std::string(toScenario ? scenarioPrefix : boardPrefix).append(known).append("=").append(text);
    }
    for (std::string_view command : commands)
        if (line == command) return std::string(command);
    const unsigned char first = line.empty() ? 0 : static_cast<unsigned char>(line.front());
    return std::string(commands[first % commands.size()]);
}

// durata = giorno + 0 to 7 days, chosen by the line's length; a giorno that does not read
// leaves automatic play to fail at its first reading, so any short durata will do.
std::string FuzzScript::shortRunFrom(std::string_view line) const
{
    const std::int32_t extra = static_cast<std::int32_t>(line.size() % 8);
    const auto giorno = tryReadWhole(runner_.game().board.text(BoardKey::giorno));
    std::int32_t durata = extra;
    if (giorno) durata = *giorno > std::numeric_limits<std::int32_t>::max() - extra ? *giorno : *giorno + extra;
    return "scenario.durata=" + wholeText(durata).str();
}

}  // namespace velisca::fuzz
