// SPDX-License-Identifier: GPL-3.0-or-later
// A small class of recorded games, made as the window makes them: what each game tells about
// itself by replaying it, and the ranking a teacher would make of them.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "model/headless_host.hpp"
#include "plan/best_plan_summary.hpp"
#include "plan/plan_replay.hpp"
#include "record/class_best_plans.hpp"
#include "record/class_replay.hpp"
#include "record/class_table.hpp"
#include "record/game_record.hpp"
#include "record/lesson_identity.hpp"
#include "record/lesson_run.hpp"
#include "record/play_line.hpp"
#include "record/record_seal.hpp"

namespace velisca::record {
namespace {

using Kind = ScriptLine::Kind;
using enum BoardKey;

// The lesson of the class: a short run with its own stocks.
void typeLesson(Scenario& scenario)
{
    scenario.setText(ScenarioKey::durata, "30");
    scenario.setText(ScenarioKey::Pos_N1, "30");
    scenario.setText(ScenarioKey::Pos_N2, "30");
}

// The lesson as its file names it, and another lesson of the library.
LessonIdentity classLesson()
{
    Scenario scenario;
    typeLesson(scenario);
    return {"Tempi lunghi e scorta", lessonFingerprint(scenario)};
}

void typeOtherLesson(Scenario& scenario)
{
    scenario.setText(ScenarioKey::durata, "30");
    scenario.setText(ScenarioKey::TipoVendite, "variabili");
    scenario.setText(ScenarioKey::venditemax, "6");
    scenario.setText(ScenarioKey::Pos_N1, "20");
    scenario.setText(ScenarioKey::Pos_N2, "20");
}

LessonIdentity otherLesson()
{
    Scenario scenario;
    typeOtherLesson(scenario);
    return {"Domanda variabile", lessonFingerprint(scenario)};
}

// A student at the board, the lesson opened: every press goes through the game's record, as in
// the window, and the record's header names the lesson.
struct Student {
    HeadlessHost host;
    Game game{host};
    GameRecord record{5, "2026-12-21 09:00"};

    explicit Student(const std::optional<LessonIdentity>& lesson = classLesson())
    {
        demandGenerator::forgetQueuedReseeds();
        demandGenerator::seed(5);
        typeLesson(game.scenario);
        record.setLesson(lesson);
    }
    // The lesson's rules, as the window takes them at every confirmation.
    std::optional<LessonRules> rules;

    void press(Kind kind)
    {
        record.beforePress(game, kind);
        if (kind == Kind::confirm)
            if (const auto seed = beginRun(rules ? &*rules : nullptr)) record.seededBeforePress(*seed);
        bool failed = false;
        try {
            ScriptLine line;
            line.kind = kind;
            playLine(game, line);
        } catch (const GameError&) {
            failed = true;
        }
        record.afterPress(game, failed);
    }
    void type(BoardKey key, const char* text) { game.board.setText(key, text); }
    // Days played as a plan's orders say, day by day.
    void playPlan(const plan::OrderPlan& plan)
    {
        for (const plan::DayOrders& day : plan.steps) {
            plan::typeOrders(game.board, day);
            press(Kind::step);
        }
    }
    // Days by hand: the shops reorder their hint when they run low, the warehouses once.
    void playByHand(int days, bool orders)
    {
        for (int d = 0; d < days; ++d) {
            if (orders && d == 0) type(ordine_Ma, "200");
            if (orders && d % 6 == 2)
                for (BoardKey order : {ordine_N1, ordine_N2, ordine_N3, ordine_N4}) type(order, "24");
            press(Kind::step);
        }
    }
};

class ClassOfGames : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::vector<std::string> files;
    long editedLine = 0;

    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("velisca-class-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void hand(const std::string& name, const std::string& text)
    {
        std::ofstream(folder / name, std::ios::binary) << text;
        files.push_back((folder / name).string());
    }
    // As the window saves a game: the record and its closing line.
    void hand(const std::string& name, const Student& student) { handSealed(name, student.record.text()); }
    // A record edited by hand and sealed again (the sum is anyone's to compute): only the replay
    // can tell what was changed.
    void handSealed(const std::string& name, const std::string& text) { hand(name, text + closingLineOf(text)); }

    // The class: every case a teacher meets.
    void makeClass()
    {
        {
            Student anna;  // by hand, ordering well
            anna.press(Kind::confirm);
            anna.playByHand(30, true);
            hand("anna.txt", anna);
        }
        {
            Student bruno;  // by hand, ordering nothing, and one day an error stopped
            bruno.press(Kind::confirm);
            bruno.playByHand(2, false);
            bruno.type(ordine_N1, "dieci");
            bruno.press(Kind::step);
            bruno.type(ordine_N1, "0");
            bruno.playByHand(27, false);
            hand("bruno.txt", bruno);
        }
        {
            Student carla(otherLesson());  // another lesson altogether
            typeOtherLesson(carla.game.scenario);
            carla.press(Kind::confirm);
            carla.playByHand(30, true);
            hand("carla.txt", carla);
        }
        {
            Student dario;  // the lesson with the shops' stocks raised
            dario.game.scenario.setText(ScenarioKey::Pos_N3, "200");
            dario.game.scenario.setText(ScenarioKey::Pos_N4, "200");
            dario.press(Kind::confirm);
            dario.playByHand(30, true);
            hand("dario.txt", dario);
        }
        {
            Student elena;  // closed on day 10
            elena.press(Kind::confirm);
            elena.playByHand(10, true);
            hand("elena.txt", elena);
        }
        {
            Student franco;  // asked the advisor every day for five days
            franco.press(Kind::confirm);
            for (int d = 0; d < 5; ++d) {
                franco.press(Kind::advise);
                franco.press(Kind::step);
            }
            franco.playByHand(25, true);
            hand("franco.txt", franco);
        }
        {
            Student gina;  // played ten days, then automatic play
            gina.press(Kind::confirm);
            gina.playByHand(10, true);
            gina.press(Kind::automatic);
            hand("gina.txt", gina);
        }
        {
            Student ugo;  // started again twice, then a whole game, then "Nuova" to look
            ugo.press(Kind::confirm);
            ugo.playByHand(4, false);
            ugo.press(Kind::newGame);
            typeLesson(ugo.game.scenario);
            ugo.press(Kind::confirm);
            ugo.playByHand(3, false);
            ugo.press(Kind::confirm);
            ugo.playByHand(30, true);
            ugo.press(Kind::newGame);
            hand("ugo.txt", ugo);
        }
        {
            // Played on the other lesson, the header edited to name the class's: the replay tells.
            Student pia(otherLesson());
            typeOtherLesson(pia.game.scenario);
            pia.press(Kind::confirm);
            pia.playByHand(30, true);
            std::string text = pia.record.text();
            const LessonIdentity other = otherLesson(), ours = classLesson();
            text.replace(text.find(other.title), other.title.size(), ours.title);
            text.replace(text.find(other.fingerprint), other.fingerprint.size(), ours.fingerprint);
            handSealed("pia.txt", text);
        }
        {
            Student quinto(std::nullopt);  // the lesson's scenario typed by hand, no lesson opened
            quinto.press(Kind::confirm);
            quinto.playByHand(30, false);
            hand("quinto.txt", quinto);
        }
        Student honest;
        honest.press(Kind::confirm);
        honest.playByHand(30, true);
        const std::string record = honest.record.text();
        {
            // The price raised in the record: a changed scenario, whatever the header says.
            std::string raised = record;
            const std::size_t at = raised.find("scenario.R_pezzo=100");
            ASSERT_NE(at, std::string::npos);
            raised.replace(at, 20, "scenario.R_pezzo=500");
            handSealed("lia.txt", raised);
        }
        {
            // A stock written into the record: no player can type it on the board.
            std::string edited = record;
            const std::size_t at = edited.find("step\n");
            edited.insert(at, "board.Pos_N1=200\n");
            editedLine = 1 + std::count(edited.begin(), edited.begin() + std::ptrdiff_t(at), '\n');
            handSealed("mario.txt", edited);
        }
        // Cut in the middle of a line, as by a full disk or a copy under way.
        hand("nina.txt", record.substr(0, record.find("step\nstep\n") + 7));
        // Cut at a line end: a shorter game, without its closing line.
        hand("olga.txt", record.substr(0, record.find("step\n") + 5));
        {
            // An order changed after the game wrote it, the closing line kept: the sum tells.
            std::string changed = record;
            const std::size_t at = changed.find("board.ordine_N1=24");
            ASSERT_NE(at, std::string::npos);
            changed.replace(at, 18, "board.ordine_N1=99");
            hand("rita.txt", changed + closingLineOf(record));
        }
    }

    static std::string flagsOf(const ClassRanking& ranking, const std::vector<GameFacts>& games, const std::string& name)
    {
        for (const ClassRow& row : ranking.rows)
            if (std::filesystem::path(games[row.game].file).filename() == name)
                return joinedFlags(row) + games[row.game].problem;
        return "no row";
    }
};

TEST_F(ClassOfGames, EachGameGetsItsFlagsAndTheRankingATeacherWouldMake)
{
    makeClass();
    const std::vector<GameFacts> games = replayClass(files);
    const ClassRanking ranking = rankClass(games);
    ASSERT_EQ(ranking.rows.size(), files.size());
    const auto flags = [&](const char* name) { return flagsOf(ranking, games, name); };

    EXPECT_EQ(flags("anna.txt"), "");
    EXPECT_EQ(flags("bruno.txt"), "errore nel giorno 3");
    EXPECT_EQ(flags("carla.txt"), "altra lezione: Domanda variabile");
    EXPECT_EQ(flags("pia.txt"), "scenario cambiato: venditemax, TipoVendite, Pos_N1, Pos_N2");
    EXPECT_EQ(flags("quinto.txt"), "");
    EXPECT_EQ(flags("dario.txt"), "scenario cambiato: Pos_N3, Pos_N4");
    EXPECT_EQ(flags("elena.txt"), "incompleta: 10 di 30 giorni");
    EXPECT_EQ(flags("franco.txt"), "consigliere: 5 volte");
    EXPECT_EQ(flags("gina.txt"), "automatica dal giorno 11");
    EXPECT_EQ(flags("ugo.txt"), "ricominciata 2 volte");
    EXPECT_EQ(flags("lia.txt"), "scenario cambiato: R_pezzo");
    EXPECT_EQ(flags("mario.txt"), "riga " + std::to_string(editedLine) +
                                      ": board.Pos_N1 non è una casella che il giocatore scrive: la partita è stata "
                                      "modificata");
    EXPECT_EQ(flags("olga.txt"), "registrazione incompleta · incompleta: 1 di 30 giorni");
    EXPECT_EQ(flags("rita.txt"), "registrazione modificata");
    EXPECT_NE(flags("nina.txt").find("non è un comando: st"), std::string::npos) << flags("nina.txt");

    // The teacher's order: the clean games of the lesson by profit, then the helped or cut ones
    // by profit, then the other scenarios apart, then the files that tell no game.
    std::vector<std::string> order;
    for (const ClassRow& row : ranking.rows) order.push_back(std::filesystem::path(games[row.game].file).filename());
    const auto profitOf = [&](const char* name) {
        for (const GameFacts& g : games)
            if (std::filesystem::path(g.file).filename() == name) return g.summary.player.profit.value_or(Money());
        return Money();
    };
    ASSERT_GT(profitOf("anna.txt"), profitOf("bruno.txt"));
    ASSERT_GT(profitOf("bruno.txt"), profitOf("quinto.txt"));
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"anna.txt", "bruno.txt", "quinto.txt"}));
    std::vector<std::string> helped(order.begin() + 3, order.begin() + 8);
    std::vector<std::string> byProfit = helped;
    std::stable_sort(byProfit.begin(), byProfit.end(), [&](const std::string& a, const std::string& b) {
        return profitOf(a.c_str()) > profitOf(b.c_str());
    });
    EXPECT_EQ(helped, byProfit);
    std::sort(helped.begin(), helped.end());
    EXPECT_EQ(helped, (std::vector<std::string>{"elena.txt", "franco.txt", "gina.txt", "olga.txt", "ugo.txt"}));
    EXPECT_EQ(
        std::vector<std::string>(order.begin() + 8, order.end()),
        (std::vector<std::string>{"carla.txt", "dario.txt", "pia.txt", "lia.txt", "rita.txt", "mario.txt", "nina.txt"}));
    for (std::size_t i = 0; i < ranking.rows.size(); ++i) {
        EXPECT_EQ(ranking.rows[i].place, i < 8 ? int(i) + 1 : 0) << order[i];
        EXPECT_EQ(ranking.rows[i].clean, i < 3) << order[i];
    }
    // The lesson's title in every row of its games, the other lesson's in its own.
    EXPECT_EQ(ranking.lessonTitle, "Tempi lunghi e scorta");
    for (const ClassRow& row : ranking.rows) {
        const std::string name = std::filesystem::path(games[row.game].file).filename();
        if (row.standing == Standing::broken) continue;
        EXPECT_EQ(row.lesson, name == "carla.txt" ? "Domanda variabile" : "Tempi lunghi e scorta") << name;
    }
    // The one that still beat them all did so on a scenario of its own.
    EXPECT_GT(profitOf("dario.txt"), profitOf("anna.txt"));
}

// Games of the lesson cut short on different days met different demand: each is measured
// against the best possible on its own days, and they rank by the share of it they reached,
// which is not the order of their profits. Games that met the same demand share one plan; a
// scenario the game plays but cannot plan ahead (a year of no days) says why and gets no share.
TEST_F(ClassOfGames, TheLessonsGamesRankByTheShareOfTheBestPossibleOnTheirOwnDemand)
{
    {
        Student anna;
        anna.press(Kind::confirm);
        anna.playByHand(30, true);
        hand("anna.txt", anna);
    }
    {
        Student quinto(std::nullopt);  // the lesson's scenario typed by hand: the same demand as anna's
        quinto.press(Kind::confirm);
        quinto.playByHand(30, false);
        hand("quinto.txt", quinto);
    }
    {
        Student elena;  // five days on the stock the run starts with, as the best plan would
        elena.press(Kind::confirm);
        elena.playByHand(5, false);
        hand("elena.txt", elena);
    }
    {
        Student gino;  // twenty-five days, ordering nothing: the shops run out
        gino.press(Kind::confirm);
        gino.playByHand(25, false);
        hand("gino.txt", gino);
    }
    {
        Student zeno;  // a year of no days: the game books no holding cost, no plan can be made
        zeno.game.scenario.setText(ScenarioKey::anno, "0");
        zeno.press(Kind::confirm);
        zeno.playByHand(30, true);
        hand("zeno.txt", zeno);
    }
    std::vector<GameFacts> games = replayClass(files);
    std::atomic<std::size_t> told{0};
    planClass(games, [&](const std::vector<std::size_t>& places, const std::shared_ptr<const BestOfDemand>& best) {
        told += places.size();
        for (const std::size_t i : places) EXPECT_EQ(games[i].best, best);
    });
    EXPECT_EQ(told, files.size());
    const ClassRanking ranking = rankClass(games);
    std::map<std::string, const ClassRow*> rows;
    for (const ClassRow& row : ranking.rows) rows[std::filesystem::path(games[row.game].file).filename()] = &row;
    const auto& [anna, quinto, elena, gino, zeno] =
        std::tie(rows["anna.txt"], rows["quinto.txt"], rows["elena.txt"], rows["gino.txt"], rows["zeno.txt"]);

    EXPECT_EQ(games[anna->game].best, games[quinto->game].best);
    for (const ClassRow* row : {anna, quinto, elena, gino}) {
        ASSERT_TRUE(row->bestProfit && row->share) << joinedFlags(*row);
        // No plan does worse than the player on the same days.
        EXPECT_GE(*row->bestProfit, row->profit.value_or(Money()));
        EXPECT_EQ(joinedFlags(*row).find("meglio"), std::string::npos);
    }
    EXPECT_NE(games[elena->game].best, games[gino->game].best);
    EXPECT_GT(*gino->profit, *elena->profit) << "the fixture needs the longer game to make more";
    EXPECT_GT(*elena->share, *gino->share);

    std::vector<std::string> order;
    for (const ClassRow& row : ranking.rows) order.push_back(std::filesystem::path(games[row.game].file).filename());
    EXPECT_EQ(order, (std::vector<std::string>{"anna.txt", "quinto.txt", "elena.txt", "gino.txt", "zeno.txt"}));
    EXPECT_EQ(zeno->standing, Standing::apart);
    EXPECT_FALSE(zeno->bestProfit || zeno->share);
    EXPECT_FALSE(games[zeno->game].best->problem.empty());
    EXPECT_TRUE(joinedFlags(*zeno).starts_with("scenario cambiato: anno · "));
    EXPECT_TRUE(joinedFlags(*zeno).ends_with(" · il meglio possibile non si calcola: " + games[zeno->game].best->problem))
        << joinedFlags(*zeno);
}

// However short the search of a demand, it starts from the orders of the games that met it:
// no game ends above its best, nor past 100 % of it. Here a student plays as well as a long
// search, and the class's searches have no time at all.
TEST_F(ClassOfGames, NoGameEndsAboveTheBestOfItsDemandHoweverShortTheSearch)
{
    Scenario lesson;
    typeLesson(lesson);
    const plan::PlanProblem problem = plan::planProblem(lesson, plan::demandOfRun(lesson, nullptr));
    const plan::BestPlans searched = plan::findBestPlans(problem);
    {
        Student student;
        student.press(Kind::confirm);
        student.playPlan(searched.best.plan);
        hand("anna.txt", student);
    }
    std::vector<GameFacts> games = replayClass(files);
    planClass(games, {}, nullptr, 1e-9);
    const ClassRanking ranking = rankClass(games);
    ASSERT_EQ(ranking.rows.size(), 1u);
    const ClassRow& row = ranking.rows.front();
    ASSERT_TRUE(row.bestProfit && row.profit && row.share) << joinedFlags(row);
    EXPECT_EQ(*row.profit, searched.best.profit) << "the student plays the plan";
    EXPECT_GE(*row.bestProfit, *row.profit);
    EXPECT_LE(*row.share, Money::fromTicks(100 * Money::ticksPerUnit));
}

// The time each plan is given keeps the class's plans within a few seconds together: all at
// once they get the planner's own limit, taking turns less, counted in runs as long as the
// longest, never less than a quarter of a second.
TEST(ClassPlanTime, SharesTheClasssSecondsAmongTheTurnsThePlansTake)
{
    struct Case {
        std::vector<std::size_t> days;
        std::size_t threads;
        double seconds;
    };
    const auto times = [](std::size_t count, std::size_t days) { return std::vector<std::size_t>(count, days); };
    std::vector<std::size_t> lessonAndCutShort = times(20, 30);
    lessonAndCutShort.push_back(365);
    const std::vector<Case> cases = {
        {{}, 15, 3.0},                  // nothing to plan
        {{365}, 15, 3.0},               // one lesson played to the end by everyone
        {times(15, 365), 15, 3.0},      // one turn
        {times(40, 365), 15, 4.0 / 3},  // three turns
        {lessonAndCutShort, 15, 3.0},   // twenty short runs weigh less than one long
        {times(16, 365), 1, 0.25},      // one core: never less than a quarter of a second
        {times(2, 365), 0, 3.0},        // no thread told: the planner's own limit
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(classPlanSeconds(c.days, c.threads), c.seconds) << c.days.size() << " on " << c.threads;
}

TEST_F(ClassOfGames, ReplayedSideBySideEachGameTellsWhatItTellsAlone)
{
    makeClass();
    hand("seeded.txt", "seed 11\nscenario.durata=30\nscenario.TipoVendite=variabili\nconfirm\nauto\n");
    hand("unseeded.txt", "scenario.durata=30\nscenario.TipoVendite=variabili\nconfirm\nauto\n");
    std::vector<std::string> reversed(files.rbegin(), files.rend());
    const std::vector<GameFacts> together = replayClass(files);
    const std::vector<GameFacts> backwards = replayClass(reversed);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const GameFacts alone = replayGameFile(files[i]);
        for (const GameFacts* other : {&together[i], &backwards[files.size() - 1 - i]}) {
            EXPECT_EQ(other->problem, alone.problem) << files[i];
            EXPECT_EQ(other->summary.player.profit, alone.summary.player.profit) << files[i];
            EXPECT_EQ(other->profit, alone.profit) << files[i];
            EXPECT_EQ(other->advisorProfit, alone.advisorProfit) << files[i];
        }
    }
}

// A lesson with a seed gives the whole class the same "casuali" days: replayed, every game meets
// them again, and the advisor beside each game makes the same profit.
TEST_F(ClassOfGames, ASeededCasualiLessonReplaysTheSameDaysForEveryStudent)
{
    Scenario lesson;
    typeLesson(lesson);
    lesson.setText(ScenarioKey::TipoVendite, "casuali");
    const LessonIdentity identity{"Domanda casuale", lessonFingerprint(lesson)};
    for (const char* name : {"sara.txt", "tino.txt"}) {
        Student student(identity);
        student.game.scenario.setText(ScenarioKey::TipoVendite, "casuali");
        student.rules = LessonRules{.seed = 42};
        student.press(Kind::confirm);
        student.playByHand(30, std::string_view(name) == "sara.txt");
        hand(name, student);
    }
    const std::vector<GameFacts> games = replayClass(files);
    ASSERT_EQ(games.size(), 2u);
    for (const GameFacts& game : games) ASSERT_TRUE(game.replayed()) << game.problem;
    ASSERT_TRUE(games[0].summary.advisor && games[1].summary.advisor);
    EXPECT_EQ(games[0].summary.advisor->profit, games[1].summary.advisor->profit);
    EXPECT_EQ(games[0].summary.advisor->domanda, games[1].summary.advisor->domanda);
    EXPECT_NE(games[0].summary.player.profit, games[1].summary.player.profit);
    const ClassRanking ranking = rankClass(games);
    EXPECT_EQ(ranking.lessonTitle, "Domanda casuale");
    for (const ClassRow& row : ranking.rows) {
        EXPECT_EQ(row.standing, Standing::ranked);
        EXPECT_EQ(joinedFlags(row), "");
    }
}

// A lesson followed by its moves, as velisca-cli plays it: its seed reseeds the "casuali" days,
// so the game replays the same every time, and it names its lesson.
TEST(LessonWithItsMoves, ReplaysItsSeededCasualiDaysTheSameEveryTime)
{
    const std::string script =
        "lezione.titolo=Il caso\nlezione.seme=9\nscenario.durata=20\nscenario.TipoVendite=casuali\nconfirm\nauto\n";
    const GameFacts first = replayGameText("caso.txt", script);
    ASSERT_TRUE(first.replayed()) << first.problem;
    EXPECT_EQ(first.days, 20);
    ASSERT_TRUE(first.lesson);
    EXPECT_EQ(first.lesson->title, "Il caso");
    EXPECT_EQ(first.lesson->fingerprint, first.fingerprint);
    EXPECT_EQ(replayGameText("caso.txt", script).profit, first.profit);
}

// A game without end stops where the replay's days run out, named by its line: one automatic
// play too long, or step after step; a game within them is replayed whole.
TEST(GameWithoutEnd, StopsAtTheLimitOfDaysWithItsLine)
{
    std::string steps = "scenario.durata=2147483647\nconfirm\n";
    for (int day = 0; day < 40; ++day) steps += "step\n";
    const GameFacts endless = replayGameText("senza-fine.txt", "scenario.durata=2147483647\nconfirm\nauto\n", 30);
    EXPECT_EQ(endless.problem, "riga 3: la partita gioca più di 30 giorni: non è una partita di classe");
    EXPECT_EQ(replayGameText("passi.txt", steps, 30).problem,
              "riga 33: la partita gioca più di 30 giorni: non è una partita di classe");
    const GameFacts brief = replayGameText("breve.txt", "scenario.durata=20\nconfirm\nauto\n", 30);
    EXPECT_TRUE(brief.replayed()) << brief.problem;
    EXPECT_EQ(brief.days, 20);
}

TEST_F(ClassOfGames, AFileThatTellsNoGameGetsItsReasonInItalian)
{
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"scenario.txt", "# a scenario\nscenario.durata=30\n", "è uno scenario, non una partita registrata"},
        {"lesson.txt", "lezione.titolo=Il lotto\n# what it teaches\nscenario.durata=30\n",
         "è una lezione, non una partita registrata"},
        {"notes.txt", "# nothing but words\n\n", "non è una partita registrata: nessuna mossa"},
        {"print.txt", "print board.giorno\n", "non è una partita registrata: nessuna mossa"},
        {"report.pdf", std::string("%PDF-1.4\n\0\0", 11), "riga 2: contiene un carattere NUL: non è un file di testo"},
        {"picture.png", "\x89PNG\r\n", "riga 1: non è testo UTF-8"},
        {"latin1.txt", "scenario.durata=30\nconfirm\n# citt\xe0\n", "riga 3: non è testo UTF-8"},
        {"nameless.txt", "scenario.durata=30\nscenario.Pos_N9=3\nconfirm\n",
         "riga 2: nessun valore si chiama 'scenario.Pos_N9'"},
        {"unseeded.txt", "scenario.TipoVendite=casuali\nconfirm\nstep\n",
         "riga 3: un giorno «casuali» senza il suo seme (reseed): la partita non si rigioca uguale"},
        {"endless.txt", "scenario.durata=2147483647\nconfirm\nauto\n",
         "riga 3: la partita gioca più di 100.000 giorni: non è una partita di classe"},
        {"unplayed.txt", "confirm\n", "nessun giorno giocato"},
    };
    for (const Case& c : cases) hand(c.name, c.text);
    std::filesystem::create_directory(folder / "a folder");
    files.push_back((folder / "a folder").string());
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    files.push_back((folder / "pipe").string());
    // 200 MB that take no room on the disk.
    std::ofstream(folder / "huge.txt").close();
    std::filesystem::resize_file(folder / "huge.txt", 200 * 1024 * 1024);
    files.push_back((folder / "huge.txt").string());
    files.push_back((folder / "missing.txt").string());

    const std::vector<GameFacts> games = replayClass(files);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(games[i].problem, cases[i].reason) << cases[i].name;
    const std::size_t n = cases.size();
    EXPECT_EQ(games[n].problem, "è una cartella, non una partita");
    EXPECT_EQ(games[n + 1].problem, "non è un file normale (una pipe, un dispositivo): non è una partita");
    EXPECT_EQ(games[n + 2].problem, "è troppo grande per una partita registrata (200 MB, al più 16 MB)");
    EXPECT_EQ(games[n + 3].problem, "non si può aprire: file o cartella inesistente");
    for (const ClassRow& row : rankClass(games).rows) EXPECT_EQ(row.standing, Standing::broken);
}

TEST_F(ClassOfGames, TheTableHasTheTeachersColumnsAndTheSummaryOnRequest)
{
    makeClass();
    const std::vector<GameFacts> games = replayClass(files);
    const ClassRanking ranking = rankClass(games);
    std::ostringstream out;
    writeClassTable(out, games, ranking, CsvForm::game, false, false);
    std::istringstream lines(out.str());
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header,
              "file;lezione;giorni;Profitto;livello_servizio;Profitto_consigliere;segnalazioni;registrazione;"
              "errore\r");
    const std::string anna = (folder / "anna.txt").string();
    EXPECT_TRUE(first.starts_with(anna + ";Tempi lunghi e scorta;30 di 30;")) << first;
    EXPECT_EQ(first.back(), '\r');

    const std::vector<std::string> all = classTableColumns(true, false);
    const std::vector<std::string> teachers = classTableColumns(false, false);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 7),
              std::vector<std::string>(teachers.begin(), teachers.begin() + 7));
    EXPECT_EQ(all.back(), "errore");
    EXPECT_NE(std::find(all.begin(), all.end(), "scorta_media_N1_consigliere"), all.end());
}

}  // namespace
}  // namespace velisca::record
