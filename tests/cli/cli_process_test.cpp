// SPDX-License-Identifier: GPL-3.0-or-later
// A few runs of the real velisca-cli program: standard input, files, output and exit status.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/host.hpp"

namespace {

// What one run left behind. The status stays -1 until a normal exit is seen, so it can never pass
// for the 0 or 2 that the tests expect.
struct Result {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string and no error, so a test that expects output
// must compare with real text.
std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The line ends are dropped and a final one adds no empty line: "a\nb" and "a\nb\n" both give two
// lines, and empty text gives none. Tests that care about the last line end compare the whole text
// instead.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> v;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) v.push_back(line);
    return v;
}

// Gives each test a folder of its own and a way to run the program there. All runs in a test share
// stdin.txt, out.txt and err.txt in that folder, so a test must not use these names for its own
// scripts.
class CliProcess : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number keeps test programs that run at the same time apart, and the test's
        // name keeps the tests of one program apart.
        dir = std::filesystem::temp_directory_path() /
              ("velisca-cli-test-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(dir);
    }
    // This runs after a failed ASSERT too, since that only leaves the test's body, so no folder
    // stays behind.
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path write(const std::string& name, const std::string& text)
    {
        const auto p = dir / name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a program is started to read it. A file of the same name is replaced.
        std::ofstream(p) << text;
        return p;
    }

    // Runs velisca-cli with the arguments, the script on standard input.
    Result run(const std::string& args, const std::string& script = "")
    {
        // Standard input is a file even when the script is empty, so the program meets its end at
        // once and never waits for a terminal.
        const auto in = write("stdin.txt", script);
        // The shell splits this command. The fixed paths are quoted here, but args goes in as it
        // is, so callers put quotes round each path they pass.
        const std::string command = std::string("'") + VELISCA_CLI_PATH + "' " + args + " < '" + in.string() + "' > '" +
                                    (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
        const int raw = std::system(command.c_str());
        Result r;
        // std::system gives a wait status, not the exit status itself. The macros take it apart,
        // and anything but a normal exit becomes -1.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // Both outputs are copied into the result now because the next run overwrites the files.
        // That lets a test hold two results and compare them.
        r.out = slurp(dir / "out.txt");
        r.err = slurp(dir / "err.txt");
        return r;
    }
};

// A file that is not there is no error: std::filesystem::remove just returns false.
void fs_remove(const std::filesystem::path& p) { std::filesystem::remove(p); }

// Compares whole lines, so "board.giorno=20" is not found in a text that holds only
// "board.giorno=200".
bool hasLine(const std::string& text, const std::string& line)
{
    for (const std::string& l : lines(text))
        if (l == line) return true;
    return false;
}

TEST_F(CliProcess, ConfirmAndDumpFromStandardInput)
{
    // No step stands between the two commands, so these are the values of the board before the
    // first day is played.
    const Result r = run("", "confirm\ndump\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Each line is looked for on its own: neither their order nor other lines in the dump matter,
    // and a failure names the missing line.
    for (const char* line :
         {"board.Pos_Ma=120", "board.Pos_Mb=120", "board.Pos_N3=20", "board.Ven_F=320", "board.Qm_Ma=218",
          "board.Qm_Mb=218", "board.Qm_N2_Ma=14", "board.Qm_N3_Mb=14", "board.Profitto=#####,##", "scenario.durata=200",
          "scenario.moltiplicatore=3", "vehicle.N4=0"})
        EXPECT_TRUE(hasLine(r.out, line)) << line;
}

TEST_F(CliProcess, FirstDayFigures)
{
    // The figures hang together: 1600 of Ric_TN less 1120 of Acq_TN, 0 of Ord_TN and 12,7342 of
    // Mant_TN leaves 467,2658, which Profitto shows rounded as 467,27.
    const Result r = run("", "confirm\nstep\ndump\n");
    EXPECT_EQ(r.status, 0);
    for (const char* line :
         {"board.Ric_N1=400", "board.Acq_N4=280", "board.Mant_N2=0,7671", "board.Mant_Mb=4,8329", "board.Ric_TN=1600",
          "board.Acq_TN=1120", "board.Ord_TN=0", "board.Mant_TN=12,7342", "board.Profitto=467,27"})
        EXPECT_TRUE(hasLine(r.out, line)) << line;
}

TEST_F(CliProcess, TheTwoHundredAndFirstStepPrintsOnlyTheMessage)
{
    std::string script = "confirm\n";
    // The script sets no scenario.durata, so the game has its default length of 200 days and these
    // steps play all of it.
    for (int i = 0; i < 200; ++i) script += "step\n";
    script += "print board.giorno\nstep\n";
    const Result r = run("", script);
    EXPECT_EQ(r.status, 0);
    // Comparing the whole output also proves that the 200 steps before print nothing. Playing past
    // the end is a message and leaves the status at 0.
    EXPECT_EQ(r.out, "board.giorno=200\nmessage: Simulazione Terminata\n");
}

TEST_F(CliProcess, AutoEndsOnTheLastDay)
{
    // The counterpart of the test above: auto stops by itself at day 200, so the message that an
    // extra step brings must not appear.
    const Result r = run("", "confirm\nauto\ndump\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(hasLine(r.out, "board.giorno=200"));
    EXPECT_FALSE(hasLine(r.out, "message: Simulazione Terminata"));
}

TEST_F(CliProcess, AnErrorIsAMessageWithAFullStopAndTheScriptGoesOn)
{
    const Result r = run("", "confirm\nboard.ordine_N1=abc\nstep\nprint board.giorno\n");
    EXPECT_EQ(r.status, 0);
    // The message goes to standard output, ahead of what print writes, and the day that met the
    // error still counts as day 1.
    EXPECT_EQ(r.out, "message: ''abc'' is not a valid integer value.\nboard.giorno=1\n");
}

TEST_F(CliProcess, ABadLineStopsTheScriptWithItsLineNumberAndStatusTwo)
{
    const Result r = run("", "confirm\nprint board.giorno\nfly away\ndump\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "board.giorno=0\n");
    // Looks for a 3 with no digit beside it, so that 13 or 30 would not pass for the line number.
    // The rest of the wording is left free.
    EXPECT_TRUE(std::regex_search(r.err, std::regex("(^|[^0-9])3([^0-9]|$)"))) << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
}

TEST_F(CliProcess, AnUnknownNameIsABadLine)
{
    const Result r = run("", "board.Pos_Mc=5\nprint board.giorno\n");
    EXPECT_EQ(r.status, 2);
    // The print on the second line gives nothing, so the script stopped at the assignment and did
    // not skip it.
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::regex_search(r.err, std::regex("(^|[^0-9])1([^0-9]|$)"))) << r.err;
}

TEST_F(CliProcess, ALessonPlaysWithTheMovesAfterItAndABadHeaderStopsItBeforeAnyLine)
{
    const std::string lesson = "lezione.titolo=T\nlezione.seme=3\nscenario.TipoVendite=variabili\n";
    // The lesson is named before the dash, so its settings are in place when the moves from
    // standard input begin.
    const auto file = write("lezione.txt", lesson);
    const Result once = run("'" + file.string() + "' -", "confirm\nstep\nstep\nprint board.Ven_TN\n");
    const Result again = run("'" + file.string() + "' -", "confirm\nstep\nstep\nprint board.Ven_TN\n");
    EXPECT_EQ(once.status, 0) << once.err;
    // Without this check two runs that printed nothing would compare equal below. The number
    // itself is not fixed here.
    EXPECT_TRUE(once.out.starts_with("board.Ven_TN=")) << once.out;
    EXPECT_EQ(once.out, again.out);  // the lesson's seed, not the clock

    // The lesson has three lines with its seed on the second, so the line added here is the
    // fourth. The message below names both numbers.
    const auto twice = write("doppia.txt", lesson + "lezione.seme=4\n");
    const Result refused = run("'" + twice.string() + "'", "print board.giorno\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "velisca-cli: " + twice.string() + ":4: lezione.seme is given twice (first on line 2)\n");
}

TEST_F(CliProcess, FilesAreReadInTurn)
{
    const auto a = write("a.txt", "confirm\nstep\n");
    const auto b = write("b.txt", "# the second file\nprint board.giorno\n");
    // The day played in the first file is seen by the second, so the files act as one script on
    // one game. A fresh game for each file would print 0.
    const Result r = run("'" + a.string() + "' '" + b.string() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "board.giorno=1\n");
}

TEST_F(CliProcess, HelpExitsZero)
{
    const Result r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("velisca-cli"), std::string::npos);
    for (const char* command : {"confirm", "step", "advise", "auto", "new", "print", "dump", "seed", "--trace"})
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

// The help names the lengths of the board's tracks, along which vehicle.NAME is measured.
TEST_F(CliProcess, HelpNamesTheTrackLengthsOfTheBoard)
{
    using velisca::boardTrackLength;
    using velisca::Track;
    // Built from the model's own lengths, so the help has to follow when a track of the board
    // changes.
    const std::string lengths = "(" + std::to_string(boardTrackLength(Track::shops)) + " for the shops, " +
                                std::to_string(boardTrackLength(Track::Ma)) + " for A, " +
                                std::to_string(boardTrackLength(Track::Mb)) + " for B)";
    const Result r = run("--help");
    EXPECT_NE(r.out.find(lengths), std::string::npos) << r.out;
}

TEST_F(CliProcess, VersionNamesTheProgramItsVersionAndLicence)
{
    const Result r = run("--version");
    EXPECT_EQ(r.status, 0);
    const auto out = lines(r.out);
    // The test must end here on empty output, since out[0] below would read past the end of an
    // empty vector.
    ASSERT_FALSE(out.empty());
    // VELISCA_VERSION is a string literal that the compiler joins to the one before it. The first
    // line must hold nothing else.
    EXPECT_EQ(out[0], "velisca-cli " VELISCA_VERSION);
    EXPECT_NE(r.out.find("GPL-3.0-or-later"), std::string::npos);
}

TEST_F(CliProcess, TracePrintsOneLinePerPlayedDay)
{
    // Four steps in a game of three days: three lines of trace and then the closing message make
    // the four lines expected below.
    const Result r = run("--trace", "scenario.durata=3\nconfirm\nstep\nstep\nstep\nstep\n");
    EXPECT_EQ(r.status, 0);
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out;
    // The shorter game does not change its first day, so this is the profit that FirstDayFigures
    // expects.
    EXPECT_NE(out[0].find("467,27"), std::string::npos) << out[0];
    EXPECT_EQ(out[3], "message: Simulazione Terminata");
}

TEST_F(CliProcess, TraceDuringAutomaticPlay)
{
    const Result r = run("--trace", "scenario.durata=5\nconfirm\nauto\n");
    EXPECT_EQ(r.status, 0);
    // Exactly one line for each of the five days also means that auto adds no closing message to
    // the trace.
    EXPECT_EQ(lines(r.out).size(), 5u) << r.out;
}

TEST_F(CliProcess, AHandWrittenScriptIsReadKindly)
{
    // Puts together what editors and people leave in a text: a byte order mark, CR LF line ends,
    // blank lines, a line with only a tab, indented commands and comments, a plus sign and doubled
    // spaces.
    const auto lesson = write("lesson.txt",
                              "\xEF\xBB\xBF# Lezione\r\n\r\n  scenario.durata=3\r\n   # commento\r\n"
                              "  confirm  \r\n\t\r\nseed +5\r\nauto\r\nprint   board.giorno \r\n");
    const Result r = run("'" + lesson.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "board.giorno=3\n");
}

TEST_F(CliProcess, ADashReadsStandardInputBetweenFiles)
{
    const auto a = write("a.txt", "confirm\n");
    const auto b = write("b.txt", "print board.giorno\n");
    // The order shows in the result: standard input read after b.txt would print day 0, and read
    // before a.txt its steps would come ahead of confirm.
    const Result r = run("'" + a.string() + "' - '" + b.string() + "'", "step\nstep\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "board.giorno=2\n");
}

// A script that cannot be read stops the program before any line of any file is played.
TEST_F(CliProcess, AFileThatIsNoScriptIsReportedBeforeAnythingIsPlayed)
{
    // Its print would leave a line of output, so the empty output checked below proves that not
    // even this good file was played.
    const auto good = write("good.txt", "confirm\nprint board.Ven_F\n");
    // The length is given because a plain C string would end at the first NUL, and 20 reaches past
    // both. The literal is split after \x7F because the E that follows is a hexadecimal digit and
    // would join the escape.
    const auto binary = write("binary.bin", std::string("confirm\nstep\n\x7F"
                                                        "ELF\0\0\x01\xFF",
                                                        20));
    // In UTF-8 the byte E0 opens a character of three bytes, but a line end follows it here, so
    // the text is not valid.
    const auto latin1 = write("latin1.txt", "scenario.Pos_N1=gi\xE0\n");
    fs_remove(dir / "gone.txt");
    struct Case {
        std::string file, reason;
    };
    // The first two reasons carry the line where the bad byte stands. A folder and a missing file
    // have no lines, so theirs name only the path.
    for (const Case& c : {Case{binary.string(), binary.string() + ":3: holds a NUL character: not a text file"},
                          Case{latin1.string(), latin1.string() + ":1: is not UTF-8 text"},
                          Case{dir.string(), dir.string() + ": is a folder, not a script"},
                          Case{(dir / "gone.txt").string(),
                               (dir / "gone.txt").string() + ": cannot be opened: No such file or directory"}}) {
        // The good file comes first on purpose: a program that played each file as soon as it had
        // read it would print before meeting the bad one.
        const Result r = run("'" + good.string() + "' '" + c.file + "'");
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_EQ(r.out, "") << c.file;
        EXPECT_EQ(r.err, "velisca-cli: " + c.reason + "\n");
    }
}

// Splits a table line at the separator (the class table's fields hold no quotes here).
std::vector<std::string> fieldsOf(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    // Each separator closes a field, even an empty one: "a;;b" gives three fields. The CR is
    // skipped because lines() removes only the LF of a CR LF.
    for (char c : line) {
        if (c == separator) {
            fields.push_back(field);
            field.clear();
        } else if (c != '\r') {
            field += c;
        }
    }
    // The last field has no separator after it. It is added even when empty, so a row without an
    // error still has its errore field.
    fields.push_back(field);
    return fields;
}

TEST_F(CliProcess, WithoutBestPlansTheClassTableRanksTheGamesByProfitAndKeepsABrokenFileWithItsError)
{
    // Three students' games of one lesson, and one file that is no game.
    const auto ada = write("ada.txt", "scenario.durata=40\nconfirm\nauto\n");
    const auto bruno = write("bruno.txt", "scenario.durata=40\nconfirm\nstep\nstep\n");
    // The first day is played with typed orders and auto plays the rest, hence the "dal giorno 2"
    // expected in this game's row.
    const auto carla = write("carla.txt",
                             "scenario.durata=40\nseed 3\nconfirm\n"
                             "board.ordine_N1=9\nboard.ordine_Ma=300\nstep\nauto\n");
    const auto broken = write("broken.txt", "scenario.durata=40\nconfirm\ngive me a good mark\n");
    std::map<std::string, std::string> profit;
    for (const auto& game : {ada, bruno, carla}) {
        const Result r = run("--summary '" + game.string() + "'");
        // The equals sign in the prefix keeps Profitto_consigliere out. "summary: " and
        // "Profitto=" have nine characters each, so the number starts at 18.
        for (const std::string& line : lines(r.out))
            if (line.starts_with("summary: Profitto=")) profit[game.string()] = line.substr(18);
    }
    // The loop over the ranking reads three entries, so a game without a profit has to end the
    // test here.
    ASSERT_EQ(profit.size(), 3u);

    // The games are not given in the order of their profits and the broken file stands second, so
    // a table that kept the order of the arguments would fail.
    const Result r = run("--class --no-best-plan '" + bruno.string() + "' '" + broken.string() + "' '" + ada.string() +
                         "' '" + carla.string() + "'");
    // One broken file is enough for status 2, yet the table still comes out whole: a header, three
    // games and the broken file make five lines.
    EXPECT_EQ(r.status, 2);
    const auto table = lines(r.out);
    ASSERT_EQ(table.size(), 5u) << r.out;
    const auto header = fieldsOf(table[0], ';');
    EXPECT_EQ(header, (std::vector<std::string>{"file", "lezione", "giorni", "Profitto", "livello_servizio",
                                                "Profitto_consigliere", "segnalazioni", "registrazione", "errore"}));

    // Highest profit first; each row's profit is the one --summary prints for that game.
    std::vector<std::pair<double, std::string>> expected;
    for (const auto& [file, text] : profit) {
        std::string number = text;
        std::replace(number.begin(), number.end(), ',', '.');
        // std::stod needs a decimal point in the usual locale. The sign is turned so that an
        // ascending sort puts the highest profit first, and equal profits fall in order of path.
        expected.emplace_back(-std::stod(number), file);
    }
    std::sort(expected.begin(), expected.end());
    for (std::size_t i = 0; i < 3; ++i) {
        const auto row = fieldsOf(table[i + 1], ';');
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[0], expected[i].second);
        // Compares the text as printed and not the number, so the decimal comma and the digits
        // must agree as well.
        EXPECT_EQ(row[3], profit[expected[i].second]);
        EXPECT_EQ(row.back(), "");
    }
    EXPECT_EQ(fieldsOf(table[1], ';')[0], carla.string());
    EXPECT_EQ(fieldsOf(table[1], ';')[6], "automatica dal giorno 2");
    const auto last = fieldsOf(table[4], ';');
    ASSERT_EQ(last.size(), header.size());
    EXPECT_EQ(last[0], broken.string());
    EXPECT_EQ(last[3], "");
    EXPECT_EQ(last.back(), "riga 3: non è un comando: give me a good mark");

    // The summary's every figure, on request, before errore.
    const auto full =
        fieldsOf(lines(run("--class --no-best-plan --summary-columns '" + ada.string() + "'").out).at(0), ';');
    // The first seven columns, from file to segnalazioni, keep their places, so the added figures
    // can only come after them.
    EXPECT_EQ(std::vector<std::string>(full.begin(), full.begin() + 7),
              std::vector<std::string>(header.begin(), header.begin() + 7));
    EXPECT_NE(std::find(full.begin(), full.end(), "livello_servizio_consigliere"), full.end());
    EXPECT_EQ(full.back(), "errore");
    // Without --class there is no table to widen, and the option is refused with status 2.
    EXPECT_EQ(run("--summary-columns '" + ada.string() + "'").status, 2);

    // Each game on its own: a "variabili" game without a seed gives the same row wherever it stands.
    const auto dario = write("dario.txt", "scenario.durata=40\nscenario.TipoVendite=variabili\nconfirm\nauto\n");
    // Finds this game's row wherever the ranking puts it. The separator after the path makes the
    // whole first field match, and a missing row gives an empty string.
    const auto rowOf = [&](const std::string& args) {
        for (const std::string& line : lines(run("--class --no-best-plan " + args).out))
            if (line.starts_with(dario.string() + ";")) return line;
        return std::string();
    };
    const std::string first = rowOf("'" + dario.string() + "' '" + ada.string() + "' '" + carla.string() + "'");
    // Two missing rows would also be equal, so the first must be shown to exist.
    EXPECT_NE(first, "");
    EXPECT_EQ(rowOf("'" + carla.string() + "' '" + ada.string() + "' '" + dario.string() + "'"), first);

    // The international form: "," between fields, a decimal point.
    const Result international = run("--class --no-best-plan --csv-international '" + ada.string() + "'");
    EXPECT_EQ(international.status, 0);
    // Were the decimal comma kept, splitting at commas would cut the profit in two and the field
    // below would not match.
    const auto row = fieldsOf(lines(international.out).at(1), ',');
    std::string pointed = profit[ada.string()];
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    EXPECT_EQ(row.at(3), pointed);
}

// The class table's best possible profit of each game is the one --best-plan finds for that game
// alone, and its share the one --best-plan gives the player: games that share the lesson's
// demand, a "variabili" game of demand its own, one cut short on day 3 (planned on its days);
// runs short enough that every search ends by itself, however busy the machine.
TEST_F(CliProcess, TheClassTableGivesEachGameTheShareOfTheBestPlanThatBestPlanFinds)
{
    const std::vector<std::filesystem::path> games = {
        write("ada.txt", "scenario.durata=6\nconfirm\nauto\n"),
        write("carla.txt", "scenario.durata=6\nconfirm\nboard.ordine_N1=9\nboard.ordine_Ma=300\nstep\nauto\n"),
        write("dario.txt", "scenario.durata=6\nscenario.TipoVendite=variabili\nseed 7\nconfirm\nauto\n"),
        write("elio.txt",
              "scenario.durata=6\nscenario.TipoVendite=variabili\nseed 9\nconfirm\n"
              "step\nstep\nstep\n"),
    };
    // Each path brings its own leading space and quotes, so the list can follow any options
    // directly.
    std::string args;
    for (const auto& game : games) args += " '" + game.string() + "'";
    const Result r = run("--class --summary-columns" + args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto table = lines(r.out);
    ASSERT_EQ(table.size(), games.size() + 1) << r.out;
    const auto header = fieldsOf(table[0], ';');
    // With best plans, Profitto_migliore and quota_del_migliore stand between the advisor's profit
    // and segnalazioni.
    EXPECT_EQ(
        std::vector<std::string>(header.begin(), header.begin() + 9),
        (std::vector<std::string>{"file", "lezione", "giorni", "Profitto", "livello_servizio", "Profitto_consigliere",
                                  "Profitto_migliore", "quota_del_migliore", "segnalazioni"}));
    const auto column = [&](const std::string& name) {
        // A name that is not in the header gives header.size(), one past the last field, so
        // callers must check the result before they use it as an index.
        return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
    };
    // The table is ranked and not in the order of the arguments, so the rows are kept by path.
    std::map<std::string, std::vector<std::string>> rows;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const auto row = fieldsOf(table[i], ';');
        ASSERT_EQ(row.size(), header.size());
        rows[row[0]] = row;
    }
    for (const auto& game : games) {
        std::map<std::string, std::string> alone;
        // lines() returns copies, so the loop may outlive the Result that the run returned.
        for (const std::string& line : lines(run("--summary --best-plan '" + game.string() + "'").out))
            if (const auto eq = line.find('='); line.starts_with("summary: ") && eq != std::string::npos)
                alone[line.substr(9, eq - 9)] = line.substr(eq + 1);
        const auto& row = rows[game.string()];
        // Asking the map for a path it lacks adds an empty row, which this turns into a failure
        // before any field is read.
        ASSERT_FALSE(row.empty()) << game;
        for (const char* figure : {"Profitto", "Profitto_migliore", "quota_del_migliore", "livello_servizio_migliore",
                                   "Profitto_migliore_senza_perdite"}) {
            ASSERT_LT(column(figure), row.size()) << figure;
            EXPECT_EQ(row[column(figure)], alone[figure]) << game << ' ' << figure;
            // A figure missing from the summary reads as empty through the map, and so would equal
            // an empty field. This line rules that out.
            EXPECT_NE(row[column(figure)], "") << game << ' ' << figure;
        }
    }
    // Without best plans, none of their columns.
    const auto plain = fieldsOf(lines(run("--class --no-best-plan --summary-columns" + args).out).at(0), ';');
    for (const auto& name : plain) EXPECT_EQ(name.find("migliore"), std::string::npos) << name;
    // No name left holds "migliore", and exactly five columns are gone: the option takes nothing
    // else away.
    EXPECT_EQ(plain.size() + 5, header.size());
    EXPECT_EQ(run("--no-best-plan" + args).status, 2);
}

}  // namespace
