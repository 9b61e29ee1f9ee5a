// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: any input read as a scenario file, as the window's "Apri…" reads it. A file
// is refused with its line and reason or loads; a scenario that loads and is saved again reads
// back as the same 41 texts.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "record/scenario_file.hpp"

namespace {

[[noreturn]] void fail(const std::string& problem, std::string_view input)
{
    std::cerr << "velisca fuzz (scenario file): " << problem << "\ninput:\n" << input << '\n';
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velisca;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    record::ScenarioTexts texts;
    try {
        texts = record::readScenarioFile(record::ScriptFile::ofText("scenario.txt", std::string(input)));
    } catch (const record::ScriptFileError& error) {
        if (error.file() != "scenario.txt" || error.line() < 0 || error.reason().empty())
            fail("a refusal that names no file or reason: " + std::string(error.what()), input);
        return 0;
    }
    Scenario loaded;
    record::applyScenarioTexts(loaded, texts);
    std::string saved;
    try {
        saved = record::scenarioFileText(loaded, "2026-12-21 08:00");
    } catch (const record::ScriptError&) {
        return 0;  // a text a file cannot hold, refused by name
    }
    Scenario again;
    try {
        record::applyScenarioTexts(again, record::readScenarioFile(record::ScriptFile::ofText("saved.txt", saved)));
    } catch (const record::ScriptError& error) {
        fail("a saved scenario does not load: " + std::string(error.what()), input);
    }
    for (std::size_t i = 0; i < Scenario::size; ++i)
        if (again.text(Scenario::key(i)) != loaded.text(Scenario::key(i)))
            fail("the saved " + std::string(loaded.name(Scenario::key(i))) + " reads back as '" +
                     again.text(Scenario::key(i)) + "', not '" + loaded.text(Scenario::key(i)) + "'",
                 input);
    return 0;
}
