// SPDX-License-Identifier: GPL-3.0-or-later
// Every lesson of the library is a scenario file that the window opens, and the figure its note
// quotes is the figure of the game the advisor plays to the end with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "advice/twin_run.hpp"
#include "record/scenario_file.hpp"
#include "record/script_runner.hpp"
#include "model/demand_generator.hpp"
#include "model/run_summary.hpp"

namespace velisca::cli {
namespace {

struct Lesson {
    const char* file;
    const char* figure;  // the figure its note quotes
};

class LessonLibrary : public ::testing::TestWithParam<Lesson> {};

// The note's "# La cifra: NAME=VALUE" and, for a lesson of random demand, its "# Seme: N".
struct Note {
    std::string figure, value;
    std::optional<std::string> seed;
};

Note noteOf(const ScriptFile& file)
{
    Note note;
    const std::regex figure(R"(^# La cifra: ([A-Za-z_0-9]+)=(.+)$)");
    const std::regex seed(R"(^# Seme: ([0-9]+) )");
    for (const NumberedLine& line : file.lines()) {
        const std::string text(line.text);
        std::smatch match;
        if (std::regex_match(text, match, figure)) {
            note.figure = match[1];
            note.value = match[2];
        } else if (std::regex_search(text, match, seed)) {
            note.seed = match[1];
        }
    }
    return note;
}

TEST_P(LessonLibrary, TheAdvisorsGameGivesTheFigureTheNoteQuotes)
{
    const auto file = ScriptFile::read(std::string(VELISCA_LESSONS) + "/" + GetParam().file);
    const ScenarioTexts texts = readScenarioFile(file);  // the window's Apri… takes it
    EXPECT_EQ(texts.size(), Scenario::size);
    for (const char* part :
         {"# Che cosa insegna:", "# Sul tabellone:", "# Su \"Andamento\":", "# Domande per la classe:"})
        EXPECT_TRUE(std::any_of(file.lines().begin(), file.lines().end(), [&](const NumberedLine& l) {
            return l.text == part;
        })) << part;
    const Note note = noteOf(file);
    ASSERT_EQ(note.figure, GetParam().figure);

    std::ostringstream out;
    ScriptRunner runner(out, false);
    demandGenerator::forgetQueuedReseeds();
    if (note.seed) runner.run("seed " + *note.seed);
    for (const auto& [key, text] : texts) runner.game().scenario.setText(key, text);
    runner.run("confirm");
    runner.run("auto");
    EXPECT_EQ(out.str(), "");  // no message: the lesson plays to its end
    const Game& game = runner.game();
    ASSERT_NE(game.twin, nullptr);
    std::optional<std::string> value;
    for (const SummaryLine& line : summaryLines(summarize(game.book, &game.twin->book())))
        if (line.name == note.figure) value = line.value;
    EXPECT_EQ(value, note.value);
    // The teachers' guide quotes the same figure.
    std::ifstream guide(VELISCA_LESSONS_GUIDE);
    std::stringstream guideText;
    guideText << guide.rdbuf();
    EXPECT_NE(guideText.str().find("`" + note.figure + "=" + note.value + "`"), std::string::npos);
    EXPECT_EQ(game.board.text(BoardKey::giorno), game.scenario.text(ScenarioKey::durata));
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonLibrary,
                         ::testing::Values(Lesson{"01-lotto-economico.txt", "quantita_media_N1_Ma"},
                                           Lesson{"02-tempi-lunghi-scorta.txt", "persi"},
                                           Lesson{"03-mantenimento-caro.txt", "Qm_Ma"},
                                           Lesson{"04-magazzino-piccolo.txt", "livello_servizio"},
                                           Lesson{"05-domanda-variabile.txt", "livello_servizio"},
                                           Lesson{"06-scelta-magazzino.txt", "ordini_N3_Mb"},
                                           Lesson{"07-riordino-in-viaggio.txt", "persi_in_viaggio"}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST(LessonLibrary, EveryLessonOnDiskIsInTheTableAndInTheTeachersGuide)
{
    std::size_t lessons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELISCA_LESSONS)) {
        ++lessons;
        std::ifstream guide(VELISCA_LESSONS_GUIDE);
        std::stringstream text;
        text << guide.rdbuf();
        EXPECT_NE(text.str().find("examples/lessons/" + entry.path().filename().string()), std::string::npos)
            << entry.path().filename();
    }
    EXPECT_EQ(lessons, 7u);
}

}  // namespace
}  // namespace velisca::cli
