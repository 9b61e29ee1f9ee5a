// SPDX-License-Identifier: GPL-3.0-or-later
// Every lesson of the library opens as a lesson, and every figure its text gives is the figure
// of the game it describes, played here to its end: by the advisor, or by a player who orders
// as the text says.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "advice/twin_run.hpp"
#include "model/demand_generator.hpp"
#include "model/run_summary.hpp"
#include "plan/best_plan_summary.hpp"
#include "record/lesson_file.hpp"
#include "record/lesson_identity.hpp"
#include "record/script_runner.hpp"

namespace velisca::record {
namespace {

std::string lessonPath(const std::string& file) { return std::string(VELISCA_LESSONS) + "/" + file; }

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A figure as a text writes it: "29.151,51" for the summary's "29151,51", and money to the
// cent ("6.609,53" for "6609,5347").
std::string asWritten(std::string value)
{
    auto comma = value.find(',');
    if (comma != std::string::npos && value.size() > comma + 3) {
        const bool up = value[comma + 3] >= '5';
        value.resize(comma + 3);
        for (std::size_t i = value.size(); up && i-- > 0;) {
            if (value[i] == ',') continue;
            if (value[i] == '-') break;
            if (value[i] != '9') {
                ++value[i];
                break;
            }
            value[i] = '0';
            if (i == 0 || value[i - 1] == '-') value.insert(i, "1");
        }
        comma = value.find(',');
    }
    std::size_t whole = comma == std::string::npos ? value.size() : comma;
    const std::size_t first = value.starts_with('-') ? 1 : 0;
    while (whole > first + 3) {
        whole -= 3;
        value.insert(whole, ".");
    }
    return value;
}

// What a player types before a day is played: the day about to be played (1, 2, …) and the
// game as it stands.
using Orders = std::function<void(ScriptRunner&, int day)>;

// A lesson played as its text tells: every line of the file (its header seeds the run), the
// confirmation, then the advisor's automatic play or the player's orders, to the end of the run.
// With `bestPlan`, the figures of the best plan on the run's demand too ("Profitto_migliore", …),
// searched with time enough that its work limit, never the clock, ends it.
std::map<std::string, std::string> playLesson(const std::string& file, const Orders& orders, bool bestPlan = false)
{
    demandGenerator::forgetQueuedReseeds();
    demandGenerator::seed(12345);  // whatever the program started with
    std::ostringstream out;
    ScriptRunner runner(out, false);
    const ScriptFile script = ScriptFile::read(lessonPath(file));
    for (const NumberedLine& line : script.lines()) runner.run(script.read(line));
    runner.run("confirm");
    if (!orders) {
        runner.run("auto");
    } else {
        const int days = runner.game().scenario.whole(ScenarioKey::durata);
        for (int day = 1; day <= days; ++day) {
            orders(runner, day);
            runner.run("step");
        }
    }
    EXPECT_EQ(out.str(), "") << file;  // no message: the lesson plays to its end
    const Game& game = runner.game();
    EXPECT_EQ(game.board.text(BoardKey::giorno), game.scenario.text(ScenarioKey::durata));
    std::map<std::string, std::string> figures;
    for (SummaryLine& line : summaryLines(summarize(game.book, game.twin ? &game.twin->book() : nullptr)))
        figures.emplace(std::move(line.name), std::move(line.value));
    if (bestPlan) {
        const plan::PlanProblem problem = plan::planProblem(game.scenario, plan::demandOfRun(game.scenario, &game.book));
        plan::PlanOptions options;
        options.seconds = 600;
        const plan::BestPlanRun run = plan::playBestPlans(problem, plan::findBestPlans(problem, options));
        for (SummaryLine& line : plan::bestPlanLines(run, game.book))
            figures.emplace(std::move(line.name), std::move(line.value));
    }
    return figures;
}

// Orders at fixed intervals: node i (shops 1 to 4, then warehouses A and B) orders quantity[i]
// pieces on day 1 and every every[i] days after it (never when 0); shop k is supplied from the
// warehouse pickers[k - 1] names ("AABB": shops 1 and 2 from A, 3 and 4 from B).
struct Plan {
    std::array<int, 6> every;
    std::array<int, 6> quantity;
    const char* pickers = "AABB";
    int lastDay = 0;  // the last day with orders; 0: to the end of the run
};

Orders regularly(const Plan& plan)
{
    static const std::array<const char*, 6> boxes = {"ordine_N1", "ordine_N2", "ordine_N3",
                                                     "ordine_N4", "ordine_Ma", "ordine_Mb"};
    return [plan](ScriptRunner& runner, int day) {
        for (int k = 1; k <= 4; ++k)
            runner.run("board.mag_N" + std::to_string(k) + "=" + std::string(1, plan.pickers[k - 1]));
        if (plan.lastDay > 0 && day > plan.lastDay) return;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (plan.every[i] > 0 && (day - 1) % plan.every[i] == 0)
                runner.run("board." + std::string(boxes[i]) + "=" + std::to_string(plan.quantity[i]));
    };
}

// The lead time's demand: every lot covers the days until the next one arrives.
const Plan leadTimeDemand{{5, 5, 8, 8, 14, 20}, {20, 20, 32, 32, 112, 160}};

// A figure a lesson's text gives, and the game that gives it.
struct Claim {
    const char* file;
    const char* game;  // what the text says is played, for the failure message
                       // (a figure named …_migliore is the best plan's on the same demand)
    Orders orders;     // none: the advisor plays the whole run (tutor mode, A)
    const char* figure;
    const char* value;
};

class LessonClaims : public ::testing::TestWithParam<Claim> {};

TEST_P(LessonClaims, TheGameTheTextDescribesGivesTheFigureItQuotes)
{
    const Claim& claim = GetParam();
    const auto figures = playLesson(claim.file, claim.orders, std::string_view(claim.figure).ends_with("_migliore"));
    ASSERT_TRUE(figures.contains(claim.figure)) << claim.figure;
    EXPECT_EQ(figures.at(claim.figure), claim.value) << claim.file << ": " << claim.game;
    // The lesson's text and the teachers' guide quote it.
    const std::string written = asWritten(claim.value);
    EXPECT_NE(contentsOf(lessonPath(claim.file)).find(written), std::string::npos) << claim.file << ": " << written;
    EXPECT_NE(contentsOf(VELISCA_LESSONS_GUIDE).find(written), std::string::npos) << "docs/lessons.md: " << written;
}

void PrintTo(const Claim& claim, std::ostream* os) { *os << claim.file << ", " << claim.game; }

const Claim claims[] = {
    {"01-lotto-economico.txt", "the advisor", nullptr, "Qm_Ma", "218"},
    {"01-lotto-economico.txt", "the advisor", nullptr, "Qm_N1_Ma", "14"},
    {"01-lotto-economico.txt", "the advisor", nullptr, "quantita_media_N1_Ma", "14"},
    {"01-lotto-economico.txt", "the advisor", nullptr, "livello_servizio", "58,23"},
    {"01-lotto-economico.txt", "the advisor", nullptr, "Profitto", "31039,92"},
    {"01-lotto-economico.txt", "the lead time's demand", regularly(leadTimeDemand), "livello_servizio", "100"},
    {"01-lotto-economico.txt", "the lead time's demand", regularly(leadTimeDemand), "Profitto", "51001,16"},
    {"01-lotto-economico.txt", "the best plan", nullptr, "Profitto_migliore", "54818,7"},

    {"02-tempi-lunghi-scorta.txt", "the advisor", nullptr, "persi", "1292"},
    {"02-tempi-lunghi-scorta.txt", "the advisor", nullptr, "livello_servizio", "32,71"},
    {"02-tempi-lunghi-scorta.txt", "the advisor", nullptr, "Profitto", "16846,31"},
    {"02-tempi-lunghi-scorta.txt", "40 every 10 days",
     regularly({{10, 10, 12, 12, 30, 30}, {40, 40, 48, 48, 240, 240}}), "livello_servizio", "80,83"},
    {"02-tempi-lunghi-scorta.txt", "40 every 10 days",
     regularly({{10, 10, 12, 12, 30, 30}, {40, 40, 48, 48, 240, 240}}), "Profitto", "40967,21"},
    {"02-tempi-lunghi-scorta.txt", "the best plan", nullptr, "Profitto_migliore", "45299,52"},

    {"03-mantenimento-caro.txt", "the advisor", nullptr, "Qm_Ma", "25"},
    {"03-mantenimento-caro.txt", "the advisor", nullptr, "Qm_N1_Ma", "5"},
    {"03-mantenimento-caro.txt", "the advisor", nullptr, "livello_servizio", "22,92"},
    {"03-mantenimento-caro.txt", "the advisor", nullptr, "Profitto", "6270,47"},
    {"03-mantenimento-caro.txt", "the advisor", nullptr, "Costo_mantenimento", "6609,5347"},
    {"03-mantenimento-caro.txt", "40 every 10 days", regularly({{10, 10, 10, 10, 20, 20}, {40, 40, 40, 40, 160, 160}}),
     "Costo_mantenimento", "25333,4866"},
    {"03-mantenimento-caro.txt", "40 every 10 days", regularly({{10, 10, 10, 10, 20, 20}, {40, 40, 40, 40, 160, 160}}),
     "livello_servizio", "95,21"},
    {"03-mantenimento-caro.txt", "40 every 10 days", regularly({{10, 10, 10, 10, 20, 20}, {40, 40, 40, 40, 160, 160}}),
     "Profitto", "29151,51"},
    {"03-mantenimento-caro.txt", "the best plan", nullptr, "Profitto_migliore", "42169,37"},

    {"04-magazzino-piccolo.txt", "the advisor", nullptr, "livello_servizio", "34,51"},
    {"04-magazzino-piccolo.txt", "the advisor", nullptr, "Profitto", "26918,35"},
    {"04-magazzino-piccolo.txt", "a lot for each lead time",
     regularly({{5, 5, 8, 8, 25, 30}, {30, 30, 48, 48, 300, 360}}), "livello_servizio", "74,86"},
    {"04-magazzino-piccolo.txt", "a lot for each lead time",
     regularly({{5, 5, 8, 8, 25, 30}, {30, 30, 48, 48, 300, 360}}), "Profitto", "57909,43"},
    {"04-magazzino-piccolo.txt", "the best plan", nullptr, "Profitto_migliore", "66044,48"},

    {"05-domanda-variabile.txt", "the advisor, seed 1", nullptr, "livello_servizio", "72,53"},
    {"05-domanda-variabile.txt", "the lead time's mean demand", regularly(leadTimeDemand), "livello_servizio", "97,63"},
    {"05-domanda-variabile.txt", "the lead time's mean demand", regularly(leadTimeDemand), "Profitto", "51442,81"},
    {"05-domanda-variabile.txt", "a fifth more", regularly({{5, 5, 8, 8, 14, 20}, {24, 24, 36, 36, 130, 180}}),
     "livello_servizio", "100"},
    {"05-domanda-variabile.txt", "a fifth more", regularly({{5, 5, 8, 8, 14, 20}, {24, 24, 36, 36, 130, 180}}),
     "Profitto", "52048,58"},
    {"05-domanda-variabile.txt", "the best plan", nullptr, "Profitto_migliore", "56560,29"},

    {"06-scelta-magazzino.txt", "the advisor", nullptr, "ordini_N3_Mb", "28"},
    {"06-scelta-magazzino.txt", "the advisor", nullptr, "ordini_N3_Ma", "0"},
    {"06-scelta-magazzino.txt", "all from A", regularly({{5, 5, 12, 12, 14, 0}, {20, 20, 48, 48, 224, 0}, "AAAA"}),
     "livello_servizio", "87,5"},
    {"06-scelta-magazzino.txt", "all from A", regularly({{5, 5, 12, 12, 14, 0}, {20, 20, 48, 48, 224, 0}, "AAAA"}),
     "Profitto", "45653,03"},
    {"06-scelta-magazzino.txt", "shops 3 and 4 from B", regularly({{5, 5, 2, 2, 14, 20}, {20, 20, 8, 8, 112, 160}}),
     "livello_servizio", "98,96"},
    {"06-scelta-magazzino.txt", "shops 3 and 4 from B", regularly({{5, 5, 2, 2, 14, 20}, {20, 20, 8, 8, 112, 160}}),
     "Profitto", "51887,07"},
    {"06-scelta-magazzino.txt", "the best plan", nullptr, "Profitto_migliore", "54217,06"},

    {"07-riordino-in-viaggio.txt", "the advisor", nullptr, "persi_in_viaggio", "0"},
    {"07-riordino-in-viaggio.txt", "5 a day to shop 1 for 30 days",
     regularly({{1, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0}, "AAAA", 30}), "ordini_N1_Ma", "24"},
    {"07-riordino-in-viaggio.txt", "5 a day to shop 1 for 30 days",
     regularly({{1, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0}, "AAAA", 30}), "persi_in_viaggio", "120"},
    {"07-riordino-in-viaggio.txt", "5 a day to shop 1 for 30 days",
     regularly({{1, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0}, "AAAA", 30}), "venduti_N1", "20"},
    {"07-riordino-in-viaggio.txt", "the best plan", nullptr, "Profitto_migliore", "53045,26"},
};

INSTANTIATE_TEST_SUITE_P(Lessons, LessonClaims, ::testing::ValuesIn(claims), [](const auto& info) {
    std::string name =
        std::string(info.param.file).substr(0, 2) + "_" + std::to_string(info.index) + "_" + info.param.figure;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

TEST(LessonLibrary, EveryLessonOnDiskOpensAsALessonAndTheTeachersGuideNamesIt)
{
    std::size_t lessons = 0;
    const std::string guide = contentsOf(VELISCA_LESSONS_GUIDE);
    for (const auto& entry : std::filesystem::directory_iterator(VELISCA_LESSONS)) {
        ++lessons;
        const std::string name = entry.path().filename().string();
        const Lesson lesson = readLessonFile(ScriptFile::read(entry.path().string()));
        EXPECT_EQ(lessonScenario(lesson).text(ScenarioKey::durata), "120") << name;
        EXPECT_NE(guide.find("examples/lessons/" + name), std::string::npos) << name;
        EXPECT_NE(guide.find(lesson.title), std::string::npos) << name;
        for (const char* part :
             {"**Che cosa insegna.**", "**Sul tabellone.**", "**Su «Andamento».**", "**Domande per la classe.**"})
            EXPECT_NE(lessonMarkdown(lesson).find(part), std::string::npos) << name << ": " << part;
    }
    EXPECT_EQ(lessons, 7u);
}

// Lesson 4: "Anche ordinando subito, il primo lotto della Fabbrica arriva il giorno 25 ad A e il
// giorno 30 a B."
TEST(LessonLibrary, InLessonFourTheFirstLotsOrderedAtOnceArriveOnDaysTwentyFiveAndThirty)
{
    std::ostringstream out;
    ScriptRunner runner(out, false);
    const ScriptFile script = ScriptFile::read(lessonPath("04-magazzino-piccolo.txt"));
    for (const NumberedLine& line : script.lines()) runner.run(script.read(line));
    runner.run("confirm");
    runner.run("board.ordine_Ma=300");
    runner.run("board.ordine_Mb=360");
    const Board& board = runner.game().board;
    for (int day = 1; day <= 30; ++day) {
        runner.run("step");
        EXPECT_EQ(board.text(BoardKey::Pos_Ma), day < 25 ? "30" : "330") << day;
        EXPECT_EQ(board.text(BoardKey::Pos_Mb), day < 30 ? "30" : "390") << day;
    }
}

TEST(LessonLibrary, TheTeachersGuidesRecordHeaderNamesLessonFiveWithItsFingerprint)
{
    const std::string guide = contentsOf(VELISCA_LESSONS_GUIDE);
    const auto header = guide.find("# Velisca: partita registrata\n");
    ASSERT_NE(header, std::string::npos);
    const Lesson lesson = readLessonFile(ScriptFile::read(lessonPath("05-domanda-variabile.txt")));
    EXPECT_EQ(lessonOfRecord(std::string_view(guide).substr(header)), identityOf(lesson));
}

}  // namespace
}  // namespace velisca::record
