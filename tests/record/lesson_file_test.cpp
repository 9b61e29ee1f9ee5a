// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson files: their header, text and scenario, the lessons refused whole, saving, the
// lesson's identity in a recorded game, and the seed that gives a class the same demand.
#include <gtest/gtest.h>

#include <sstream>

#include "model/day_book_csv.hpp"
#include "model/demand_generator.hpp"
#include "model/headless_host.hpp"
#include "record/game_record.hpp"
#include "record/lesson_file.hpp"
#include "record/lesson_identity.hpp"
#include "record/script_runner.hpp"

namespace velisca::record {
namespace {

// Each oddity is checked by a test: blanks round the title, a plus sign before the seed, one key
// allowed out of two, notes outside the text, and durata given twice.
const std::string aLesson =
    "# Velisca: lezione\n"
    "# a note of the file, not of the lesson\n"
    "lezione.titolo=  La scorta di sicurezza  \n"
    "lezione.seme=+42\n"
    "lezione.consente=S\n"
    "#\n"
    "# **Che cosa insegna.** Prima riga,\n"
    "#   seconda riga.\n"
    "#\n"
    "# - una domanda\n"
    "#\n"
    "scenario.durata=30\n"
    "# a note among the scenario lines\n"
    "scenario.TipoVendite=variabili\n"
    "scenario.durata=40\n";

// No file is opened: the name is only the label that errors carry, and RefusedLesson compares it
// with error.file().
Lesson readText(const std::string& text) { return readLessonFile(ScriptFile::ofText("lezione.txt", text)); }

TEST(LessonFile, HeaderTextAndScenarioAreReadAndTheOtherTextsKeepTheirDefaults)
{
    const Lesson lesson = readText(aLesson);
    EXPECT_EQ(lesson.title, "La scorta di sicurezza");
    EXPECT_EQ(lesson.rules.seed, 42u);
    // The field lists the keys that are allowed: S stands for the advisor and A for automatic
    // play, so S alone switches the other off.
    EXPECT_TRUE(lesson.rules.allowsAdvisor);
    EXPECT_FALSE(lesson.rules.allowsAutomaticPlay);
    // A text line is kept exactly as it follows the '#', its leading blank included. Bare '#'
    // lines at the two ends of the text are dropped, while the one in the middle stays as an empty
    // line. The notes above the header and among the scenario lines are not part of it.
    EXPECT_EQ(lesson.text, (std::vector<std::string>{" **Che cosa insegna.** Prima riga,", "   seconda riga.", "",
                                                     " - una domanda"}));
    // One leading blank is taken off each line, no more: the three before "seconda riga." become
    // two. Each line ends with a newline, the last one too.
    EXPECT_EQ(lessonMarkdown(lesson), "**Che cosa insegna.** Prima riga,\n  seconda riga.\n\n- una domanda\n");
    const Scenario scenario = lessonScenario(lesson);
    EXPECT_EQ(scenario.text(ScenarioKey::durata), "40");  // the last line of a name counts
    EXPECT_EQ(scenario.text(ScenarioKey::TipoVendite), "variabili");
    // The file does not name Pos_Ma, so this is the default scenario's text.
    EXPECT_EQ(scenario.text(ScenarioKey::Pos_Ma), "120");
    EXPECT_TRUE(isLessonFile(ScriptFile::ofText("l.txt", aLesson)));
    EXPECT_FALSE(isLessonFile(ScriptFile::ofText("s.txt", scenarioFileText(Scenario(), "today"))));
}

TEST(LessonFile, WithoutSeedOrLimitsALessonDrawsAsAlwaysAndAllowsBothKeys)
{
    // A missing lezione.consente is not the same as an empty one: without the field both keys are
    // allowed, while an empty, blank or "nessuno" value allows neither.
    const Lesson lesson = readText("lezione.titolo=T\nscenario.durata=9\n");
    EXPECT_EQ(lesson.rules.seed, std::nullopt);
    EXPECT_TRUE(lesson.rules.allowsAdvisor);
    EXPECT_TRUE(lesson.rules.allowsAutomaticPlay);
    for (const char* none : {"", "  ", "nessuno"}) {
        const Lesson strict = readText("lezione.titolo=T\nlezione.consente=" + std::string(none) + "\n");
        EXPECT_FALSE(strict.rules.allowsAdvisor) << none;
        EXPECT_FALSE(strict.rules.allowsAutomaticPlay) << none;
    }
    // Case does not matter, and a comma with a blank separates as well as a blank alone. The seed
    // is 2^32 - 1, the largest accepted; the table of refusals holds the next number up.
    const Lesson both = readText("lezione.titolo=T\nlezione.consente=a, S\nlezione.seme=4294967295\n");
    EXPECT_TRUE(both.rules.allowsAdvisor && both.rules.allowsAutomaticPlay);
    EXPECT_EQ(both.rules.seed, 4294967295u);
}

struct Refusal {
    const char* text;
    long line;
    const char* reason;   // how what() ends, in English
    const char* italian;  // what the Italian reason begins with
};

class RefusedLesson : public ::testing::TestWithParam<Refusal> {};

// The test passes only through the catch: a text that is read without an error reaches
// ADD_FAILURE, and an exception of another type fails the test by escaping.
TEST_P(RefusedLesson, NamesTheFileTheLineAndTheReasonInBothLanguages)
{
    const Refusal& refusal = GetParam();
    try {
        readText(refusal.text);
        ADD_FAILURE() << "read";
    } catch (const ScriptFileError& error) {
        EXPECT_EQ(error.file(), "lezione.txt");
        EXPECT_EQ(error.line(), refusal.line);
        // Only the end of the English message is compared, and only the beginning of the Italian
        // one, so a row of the table may quote just the part that tells its case from the others.
        EXPECT_TRUE(std::string(error.what()).ends_with(refusal.reason)) << error.what();
        EXPECT_TRUE(italianReason(error).starts_with(refusal.italian)) << italianReason(error);
    }
}

// The rows sit at the edges of the rules. 4294967296 is one more than the largest seed; "S s"
// names the same key twice because case is ignored; scenario.durate differs from a real name by
// one letter. A header field after a scenario line is refused even when it is well formed, and so
// are moves such as confirm or a board text.
INSTANTIATE_TEST_SUITE_P(
    Lessons, RefusedLesson,
    ::testing::Values(
        Refusal{"lezione.titolo=T\nlezione.livello=2\n", 2,
                "no lesson field is named 'lezione.livello' (titolo, seme, consente)",
                "l'intestazione non ha un campo lezione.livello"},
        Refusal{"lezione.titolo=T\nlezione.seme=1\n#\nlezione.seme=2\n", 4,
                "lezione.seme is given twice (first on line 2)",
                "il campo lezione.seme è ripetuto (c'è già alla riga 2)"},
        Refusal{"lezione.titolo=T\nlezione.titolo=U\n", 2, "lezione.titolo is given twice (first on line 1)",
                "il campo lezione.titolo è ripetuto"},
        Refusal{"lezione.titolo=T\nlezione.seme=4294967296\n", 2,
                "lezione.seme needs a whole number from 0 to 4294967295, not '4294967296'",
                "il seme (lezione.seme) è un numero intero da 0 a 4294967295, non «4294967296»"},
        Refusal{"lezione.titolo=T\nlezione.seme=-1\n", 2, "not '-1'", "il seme"},
        Refusal{"lezione.titolo=T\nlezione.seme=1,5\n", 2, "not '1,5'", "il seme"},
        Refusal{"lezione.titolo=T\nlezione.seme=\n", 2, "not ''", "il seme"},
        Refusal{"lezione.titolo=T\nlezione.consente=S T\n", 2, "each once, not 'S T'", "lezione.consente elenca"},
        Refusal{"lezione.titolo=T\nlezione.consente=S s\n", 2, "each once, not 'S s'", "lezione.consente elenca"},
        Refusal{"lezione.titolo= \n", 1, "lezione.titolo is empty: a lesson needs a title",
                "il titolo della lezione (lezione.titolo) è vuoto"},
        Refusal{"# note\nlezione.seme=3\nlezione.consente=S\nscenario.durata=5\n", 2,
                "a lesson needs its title: lezione.titolo=…", "manca il titolo della lezione"},
        Refusal{"lezione.titolo=T\nscenario.durata=5\nlezione.seme=3\n", 3,
                "the lesson's header comes before its scenario lines: lezione.seme=3",
                "l'intestazione della lezione va prima delle righe dello scenario"},
        Refusal{"lezione.titolo=T\nscenario.durata=5\nconfirm\n", 3,
                "a lesson holds its header, its text and scenario lines only, not: confirm",
                "una lezione contiene solo l'intestazione"},
        Refusal{"lezione.titolo=T\nseed 1\n", 2, "not: seed 1", "una lezione contiene solo"},
        Refusal{"lezione.titolo=T\nboard.ordine_N1=5\n", 2, "not: board.ordine_N1=5", "una lezione contiene solo"},
        Refusal{"lezione.titolo=T\nscenario.durate=5\n", 2, "not a scenario line: scenario.durate=5",
                "non è una riga dello scenario: «scenario.durate=5»"},
        Refusal{"lezione.titolo=T\nscenario.durata 5\n", 2, "not a scenario line: scenario.durata 5",
                "non è una riga dello scenario"},
        Refusal{"lezione.titolo\n", 1, "a lesson field needs '=': lezione.titolo",
                "un campo dell'intestazione si scrive lezione.NOME=TESTO"}));

TEST(LessonFile, TextThatIsNotUtf8IsRefusedWithItsLineInItalianToo)
{
    try {
        // The byte E8 is è in Latin-1, but in UTF-8 it opens a sequence of three bytes. A newline
        // follows instead of a continuation byte, so the line cannot be decoded. The bad byte is
        // in a text line, which shows that the check is not limited to the fields.
        readText("lezione.titolo=T\n# caff\xE8\n");
        ADD_FAILURE() << "read";
    } catch (const ScriptFileError& error) {
        EXPECT_EQ(error.line(), 2);
        EXPECT_EQ(italianReason(error), "non è testo UTF-8");
    }
}

TEST(LessonFile, SavingKeepsTheHeaderTitleTextSeedAndTheFiguresAsTheyStandNow)
{
    const Lesson lesson = readText(aLesson);
    // The scenario as it stands is passed apart from the lesson. One figure is changed here, so
    // the saved file must follow this object and not the scenario lines the lesson was read from.
    Scenario now = lessonScenario(lesson);
    now.setText(ScenarioKey::Pos_N3, "35");
    // The caller supplies the date, which keeps the saved text predictable. The check below stops
    // just before the program's version, which may change.
    const std::string saved = lessonFileText(lesson, now, "2026-12-21 09:00");
    EXPECT_TRUE(saved.starts_with("# Velisca: lezione\n# salvata il 2026-12-21 09:00 con Velisca ")) << saved;
    // The header is written in its plain form: the blanks round the title are gone, "+42" has
    // become 42, and the fields follow one another with no note between them.
    EXPECT_NE(saved.find("\nlezione.titolo=La scorta di sicurezza\nlezione.seme=42\nlezione.consente=S\n#\n"),
              std::string::npos)
        << saved;
    const Lesson again = readText(saved);
    EXPECT_EQ(again.title, lesson.title);
    EXPECT_EQ(again.text, lesson.text);
    EXPECT_EQ(again.rules.seed, lesson.rules.seed);
    EXPECT_EQ(again.rules.allowsAdvisor, lesson.rules.allowsAdvisor);
    EXPECT_EQ(again.rules.allowsAutomaticPlay, lesson.rules.allowsAutomaticPlay);
    // aLesson names only two of the texts, but the saved file writes them all. It therefore no
    // longer leans on the defaults when it is read again.
    EXPECT_EQ(again.scenario.size(), Scenario::size);
    EXPECT_EQ(lessonScenario(again).text(ScenarioKey::Pos_N3), "35");
    EXPECT_EQ(lessonScenario(again).text(ScenarioKey::durata), "40");
    // A lesson that named no limits names none when saved; one that allowed nothing says so.
    EXPECT_EQ(lessonFileText(readText("lezione.titolo=T\n"), now, "d").find("lezione.consente"), std::string::npos);
    // If the line were left out here, the next reading would allow both keys, the opposite of what
    // the lesson says. That is why an empty field is saved as "nessuno".
    EXPECT_NE(
        lessonFileText(readText("lezione.titolo=T\nlezione.consente=\n"), now, "d").find("\nlezione.consente=nessuno\n"),
        std::string::npos);
}

TEST(LessonIdentity, TheFingerprintIsTheSha256OfTheFortyOneScenarioLines)
{
    // sha256sum of the 41 lines "scenario.NAME=TEXT" of the default scenario, as `dump` prints them.
    EXPECT_EQ(lessonFingerprint(Scenario()), "3b93e68854ddb3fa662c299b2ad61f30020b777b81b73bd82cb20a5d258e97fe");
    const Lesson lesson = readText(aLesson);
    // Title, text and order of the lines all differ, and durata is given once instead of twice.
    // The fingerprint is still the same, because it is taken from the complete scenario, after the
    // defaults and the rule of the last line have been applied.
    Lesson sameScenario = readText(
        "lezione.titolo=Altro\n# altro testo\nscenario.TipoVendite=variabili\n"
        "scenario.durata=40\n");
    EXPECT_EQ(identityOf(lesson).fingerprint, identityOf(sameScenario).fingerprint);
    // A single changed text is enough for another fingerprint.
    sameScenario.scenario.emplace_back(ScenarioKey::Pos_N1, "21");
    EXPECT_NE(identityOf(lesson).fingerprint, identityOf(sameScenario).fingerprint);
    EXPECT_EQ(identityOf(lesson).title, "La scorta di sicurezza");
}

TEST(LessonIdentity, ARecordNamesItsLessonInItsHeaderAndSaysTheSeedBeforeTheConfirmation)
{
    // The game is never really confirmed. The record writes its lines from the calls it gets and
    // from the texts of the untouched default game.
    HeadlessHost host;
    Game game(host);
    GameRecord record(77, "2026-12-21 09:00");
    const LessonIdentity identity = identityOf(readText(aLesson));
    record.setLesson(identity);
    record.beforePress(game, ScriptLine::Kind::confirm);
    // This has to come between beforePress and afterPress: the seed then lands after the scenario
    // lines and directly before the confirm it belongs to. The 77 the record began with stays
    // where it was, further up.
    record.seededBeforePress(42);
    record.afterPress(game, false);
    const std::string& text = record.text();
    EXPECT_TRUE(text.starts_with("# Velisca: partita registrata\n# iniziata il 2026-12-21 09:00 con Velisca " +
                                 std::string(programVersion) + "\n# lezione: La scorta di sicurezza\n" +
                                 "# impronta della lezione: " + identity.fingerprint + "\n# velisca FILE"))
        << text;
    EXPECT_NE(text.find("\nseed 77\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("scenario.moltiplicatore=3\nseed 42\nconfirm\n")) << text;
    // What setLesson wrote is read back from the text alone, title and fingerprint both.
    EXPECT_EQ(lessonOfRecord(text), identity);

    // Another lesson replaces it; none takes it away, and the body stays.
    record.setLesson(LessonIdentity{"Altra", "00"});
    // The two header lines are rewritten, not added to: a second pair would leave the old lesson
    // in the record.
    EXPECT_EQ(lessonOfRecord(record.text()), (LessonIdentity{"Altra", "00"}));
    record.setLesson(std::nullopt);
    EXPECT_EQ(lessonOfRecord(record.text()), std::nullopt);
    EXPECT_TRUE(record.text().ends_with("seed 42\nconfirm\n"));
    EXPECT_EQ(record.text().find("# lezione"), std::string::npos);
    // Only the header counts: a comment further down names no lesson.
    EXPECT_EQ(lessonOfRecord("# a\nstep\n# lezione: X\n# impronta della lezione: 1\n"), std::nullopt);
}

// A lesson played by velisca-cli, the lesson's lines and then the moves: the day book of its
// last run.
std::string dayBookOf(const std::string& script, std::uint64_t startUpSeed)
{
    // The generator outlives the runner, and a lesson with a seed changes how it behaves. These
    // three calls undo what the previous call left behind, so each day book depends only on its
    // script and its start-up seed. The seed comes last.
    demandGenerator::forgetQueuedReseeds();
    demandGenerator::reseedFromClockFromNowOn();
    demandGenerator::seed(startUpSeed);  // as if the program had just started
    std::ostringstream out;
    ScriptRunner runner(out, false);
    const ScriptFile file = ScriptFile::ofText("lezione.txt", script);
    // The fields of the whole file are checked before the first line is run, so an error at the
    // end stops the script before any day is played.
    checkLessonFields(file);
    for (const NumberedLine& line : file.lines()) runner.run(file.read(line));
    std::ostringstream book;
    // New game starts another book, so a script with "new" in it yields only the days played after
    // it.
    writeDayBook(book, runner.game().book, CsvForm::game);
    return book.str();
}

// New game puts "fisse" back in TipoVendite: a player gives the kind again.
std::string movesOf(const std::string& kind)
{
    // The first run has five steps, with a picker and an order typed after the second. The second
    // run has two steps, and those two days are what dayBookOf returns.
    return "board.ordine_N1=9\nstep\nstep\nboard.mag_N2=B\nboard.ordine_N2=12\nstep\nstep\nstep\nnew\n"
           "scenario.TipoVendite=" +
           kind + "\nconfirm\nstep\nstep\n";
}

TEST(LessonSeed, EveryConfirmationOfASeededLessonMeetsTheSameDemandWhateverTheProgramStartedWith)
{
    // These are the two kinds of sales whose demand comes from the generator; with "fisse" the
    // comparison would prove nothing about the seed.
    for (const char* kind : {"variabili", "casuali"}) {
        // The text ends with the confirmation, so whatever is appended begins in a confirmed game.
        const std::string lesson =
            "lezione.titolo=T\nlezione.seme=7\nscenario.durata=6\nscenario.TipoVendite=" + std::string(kind) +
            "\nconfirm\n";
        const std::string moves = movesOf(kind);
        const std::string first = dayBookOf(lesson + moves, 1);
        // The start-up seeds are 1 and 99, yet the books agree: the lesson's seed takes over at
        // the confirmation.
        EXPECT_EQ(dayBookOf(lesson + moves, 99), first) << kind;
        // After New game the lesson is still the game's: the second run meets the demand of a
        // first one (and the picker the board keeps for good).
        EXPECT_EQ(first, dayBookOf(lesson + "board.mag_N2=B\nstep\nstep\n", 5)) << kind;
        // Another seed, another demand.
        std::string other = lesson;
        // Both strings are six characters long, so only the digit changes. If the lesson's text no
        // longer held "seme=7", find would return npos and replace would throw.
        other.replace(other.find("seme=7"), 6, "seme=8");
        // The start-up seed is the same as for first, which leaves the lesson's seed as the only
        // difference.
        EXPECT_NE(dayBookOf(other + moves, 1), first) << kind;
    }
}

TEST(LessonSeed, ALessonWithoutSeedLeavesTheGeneratorAsTheProgramStartedIt)
{
    const std::string scenario = "scenario.durata=6\nscenario.TipoVendite=variabili\nconfirm\n";
    const std::string moves = movesOf("variabili");
    // The two scripts differ only in the title line, so equal books show that a header without a
    // seed does not touch the generator. The next check moves the start-up seed from 3 to 4 and
    // expects another book, which proves that this seed does decide the demand here.
    EXPECT_EQ(dayBookOf("lezione.titolo=T\n" + scenario + moves, 3), dayBookOf(scenario + moves, 3));
    EXPECT_NE(dayBookOf("lezione.titolo=T\n" + scenario + moves, 3), dayBookOf(scenario + moves, 4));
}

TEST(LessonSeed, VeliscaCliChecksALessonsFieldsWholeBeforePlayingAndRefusesABadOneAtItsLine)
{
    EXPECT_THROW(dayBookOf("lezione.titolo=T\nconfirm\nlezione.seme=1\nlezione.seme=2\n", 1), ScriptFileError);
    std::ostringstream out;
    ScriptRunner runner(out, false);
    // A line run on its own goes through no check of the whole file, so the runner itself must
    // refuse a bad value or an unknown field. It throws ScriptError, the error for a single line.
    EXPECT_THROW(runner.run("lezione.seme=abc"), ScriptError);
    EXPECT_THROW(runner.run("lezione.colore=verde"), ScriptError);
}

}  // namespace
}  // namespace velisca::record
