// SPDX-License-Identifier: GPL-3.0-or-later
// velisca-cli's day books as tables and its summary, checked against the board the same script
// dumps after every day and against the game's rules for pieces.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/readings.hpp"
#include "model/run_summary.hpp"

namespace {

using Row = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

// Opened as binary so that each CR LF arrives as written, since parseCsv counts on both
// characters. A missing file gives an empty string.
std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// RFC 4180: fields between separators, quoted fields with doubled quotes, rows ended by CR LF.
std::vector<Row> parseCsv(const std::string& text, char separator)
{
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "a""b" reads as a"b. The second of the
            // pair is skipped, or it would close the field. Separators and line ends in quotes are
            // plain text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            row.push_back(field);
            // The field is emptied but the row goes on, so two separators side by side give an
            // empty field.
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            // A CR or LF that stands alone outside quotes lands here as text. A table with bare LF
            // ends would thus become one unfinished row and fail the check below.
            field += c;
        }
    }
    // The last CR LF leaves both empty. This is an EXPECT, so the rows read so far are still
    // returned.
    EXPECT_TRUE(row.empty() && field.empty()) << "the table does not end with CR LF";
    return rows;
}

// The table as a list of days, each a map from column name to field.
std::vector<Values> days(const std::string& text, char separator = ';')
{
    const std::vector<Row> rows = parseCsv(text, separator);
    std::vector<Values> result;
    if (rows.empty()) return result;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // A row of the wrong length is reported but does not stop the loop, which is why the next
        // loop is bounded by both sizes.
        EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
        Values v;
        for (std::size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c) v[rows[0][c]] = rows[r][c];
        result.push_back(v);
    }
    return result;
}

// Every "board." value of each dump in the output, in order.
std::vector<Values> dumps(const std::string& out)
{
    std::vector<Values> result;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // Messages and the scenario and vehicle lines of a dump are passed over. A single print of
        // a board value would be taken as part of a dump, so scripts read here use dump alone.
        if (!line.starts_with("board.")) continue;
        const auto equals = line.find('=');
        // "board." has six characters. In "board.Pos_Ma=120" the equals sign stands at 12, so six
        // characters from position 6 give Pos_Ma.
        const std::string name = line.substr(6, equals - 6);
        // giorno opens a new day's map. It has to be the first board line of each dump, since the
        // next line stores into the last map and needs one to exist.
        if (name == "giorno") result.emplace_back();
        result.back()[name] = line.substr(equals + 1);
    }
    return result;
}

// Uses the model's own reading because a count may be kept as it was typed: inv_N1 holds "007" on
// the first day, and the sums need 7.
std::int64_t whole(const std::string& text) { return velisca::readWhole(text); }

// The warehouses and the shops together. The piece counts are kept for all six, while sales belong
// to the shops alone.
const std::vector<std::string> nodes = {"Ma", "Mb", "N1", "N2", "N3", "N4"};
const std::vector<std::string> shopNodes = {"N1", "N2", "N3", "N4"};

// Gives each test its own folder and keeps the last run in status, out and err. The next run
// overwrites all three, so what a test still needs must be copied first.
class DayBookCli : public ::testing::Test {
protected:
    std::filesystem::path dir;
    int status = -1;
    std::string out, err;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("velisca-day-book-test-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    void run(const std::string& args, const std::string& script)
    {
        // The stream is closed at the end of the statement, so the script is complete before the
        // shell opens it.
        std::ofstream(dir / "script.txt") << script;
        const std::string command = std::string("'") + VELISCA_CLI_PATH + "' " + args + " < '" + path("script.txt") +
                                    "' > '" + path("out.txt") + "' 2> '" + path("err.txt") + "'";
        const int raw = std::system(command.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        out = slurp(dir / "out.txt");
        err = slurp(dir / "err.txt");
    }

    // Reads the figures from the output of the last run. Callers use at(), so a figure that was
    // not printed throws and fails the test instead of reading as empty.
    std::map<std::string, std::string> summary() const
    {
        std::map<std::string, std::string> figures;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line))
            if (line.starts_with("summary: ")) {
                const auto equals = line.find('=');
                figures[line.substr(9, equals - 9)] = line.substr(equals + 1);
            }
        return figures;
    }
};

// A run with every kind of day: copied and typed orders, a picker "b", a delivery at once from a
// short warehouse, a shipment replaced on the road and one cancelled by an empty warehouse, a
// day stopped by an error, and days of the advisor.
const std::string eventfulRun = R"(scenario.TipoVendite=variabili
scenario.viaggio_N4_Ma=1
seed 5
confirm
dump
board.ordine_N1=007
board.mag_N2=b
board.ordine_N2=9
board.ordine_Ma=150
step
dump
board.ordine_N3=10
step
dump
board.ordine_N3=6
step
dump
board.ordine_N4=500
step
dump
board.ordine_N3=4
step
dump
board.ordine_N1=abc
step
dump
board.ordine_N1=0
)";

std::string eventfulScript()
{
    // The fixed part ends by putting 0 in the order box of shop 1, so the "abc" typed there is
    // gone when the advised days begin.
    std::string script = eventfulRun;
    // The fixed part plays 6 days, so these make 46, with a dump after each of them.
    for (int d = 0; d < 40; ++d) script += "advise\nstep\ndump\n";
    return script;
}

TEST_F(DayBookCli, EveryRowIsTheBoardAfterItsDayAndItsPiecesAddUp)
{
    run("--csv '" + path("run.csv") + "'", eventfulScript());
    ASSERT_EQ(status, 0) << err;
    const std::vector<Values> table = days(slurp(dir / "run.csv"));
    const std::vector<Values> boards = dumps(out);
    ASSERT_EQ(boards.size(), 47u);  // after the confirmation, then after each of 46 days
    ASSERT_EQ(table.size(), 46u);

    // Totals since the first day. A name not met before starts at 0 in the map, so no setup is
    // needed.
    std::map<std::string, std::int64_t> arrived, shipped, lostOnRoad, sold, shippedFrom;
    for (std::size_t d = 0; d < table.size(); ++d) {
        const Values& row = table[d];
        // The first dump is the board before any day, so the table's row d belongs to dump d + 1,
        // and dump d shows the board as that day found it.
        const Values& board = boards[d + 1];
        const Values& before = boards[d];
        SCOPED_TRACE("day " + std::to_string(d + 1));
        // Each value of the dump must be in the row with the same text. A column missing from the
        // table makes at() throw.
        for (const auto& [name, text] : board) ASSERT_EQ(row.at(name), text) << name;

        std::int64_t soldToday = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string& n = shopNodes[k];
            if (row.at("messaggio").empty()) {  // a complete day: every piece asked for was sold or lost
                EXPECT_EQ(whole(row.at("venduti_" + n)) + whole(row.at("persi_" + n)), whole(board.at("Ven_" + n)));
            }
            soldToday += whole(row.at("venduti_" + n));
            sold[n] += whole(row.at("venduti_" + n));
            // An empty supplier means that nothing left a warehouse for this shop. Otherwise the
            // pieces are charged to Ma or Mb, whose stock is checked below.
            const std::string& from = row.at("fornitore_" + n);
            if (!from.empty()) shippedFrom[from == "A" ? "Ma" : "Mb"] += whole(row.at("spediti_" + n));
        }
        // Ven_TN grows from day to day, so the sales of one day are the difference between two
        // dumps.
        EXPECT_EQ(soldToday, whole(board.at("Ven_TN")) - whole(before.at("Ven_TN")));

        for (const std::string& x : nodes) {
            arrived[x] += whole(row.at("arrivati_" + x));
            shipped[x] += whole(row.at("spediti_" + x));
            // Shop 3 shows why losses count: 10 pieces leave on day 2, then on day 3 those are
            // lost and 6 leave. 16 shipped less 10 lost gives the 6 on the road.
            lostOnRoad[x] += whole(row.at("persi_in_viaggio_" + x));
            // What left towards the node either arrived, was lost on the road or still travels.
            EXPECT_EQ(shipped[x] - arrived[x] - lostOnRoad[x], whole(board.at("inv_" + x))) << x;
            // What the node holds: its first stock, what arrived, less what it sold or sent on.
            EXPECT_EQ(whole(boards[0].at("Pos_" + x)) + arrived[x] - sold[x] - shippedFrom[x], whole(board.at("Pos_" + x)))
                << x;
        }
        // Only the growth is compared, because Ven_F need not be zero before the first day.
        EXPECT_EQ(whole(board.at("Ven_F")) - whole(boards[0].at("Ven_F")), shipped["Ma"] + shipped["Mb"]);
    }

    // Day 1: "007" travels as typed; shop 2 from B.
    EXPECT_EQ(table[0].at("ordinati_N1"), "7");
    EXPECT_EQ(table[0].at("inv_N1"), "007");
    EXPECT_EQ(table[0].at("fornitore_N2"), "B");
    EXPECT_EQ(table[0].at("ordinati_Ma"), "150");
    // Day 3: the 10 pieces on their way to shop 3 are replaced by 6.
    EXPECT_EQ(table[2].at("persi_in_viaggio_N3"), "10");
    EXPECT_EQ(table[2].at("spediti_N3"), "6");
    // Day 4: warehouse A ships all it has, delivered at once.
    EXPECT_EQ(table[3].at("ordinati_N4"), "500");
    // Only the upper limit is checked: the exact number depends on what the warehouse still holds
    // after the first three days.
    EXPECT_LT(whole(table[3].at("spediti_N4")), 500);
    EXPECT_EQ(table[3].at("arrivati_N4"), table[3].at("spediti_N4"));
    EXPECT_EQ(table[3].at("Pos_Ma"), "0");
    // Day 5: the empty warehouse ships nothing and the 6 on the road are gone.
    EXPECT_EQ(table[4].at("spediti_N3"), "0");
    EXPECT_EQ(table[4].at("fornitore_N3"), "");
    EXPECT_EQ(table[4].at("persi_in_viaggio_N3"), "6");
    // Day 6: stopped by the order box of shop 1.
    EXPECT_EQ(table[5].at("messaggio"), "''abc'' is not a valid integer value.");
    // The message belongs to the day that was stopped and must not carry over into the next row.
    EXPECT_EQ(table[6].at("messaggio"), "");
}

TEST_F(DayBookCli, TheInternationalFormHoldsTheSameFieldsWithDecimalPoints)
{
    const std::string script = eventfulScript();
    run("--csv '" + path("game.csv") + "'", script);
    ASSERT_EQ(status, 0) << err;
    run("--csv-international --csv '" + path("world.csv") + "'", script);
    ASSERT_EQ(status, 0) << err;
    const std::vector<Values> game = days(slurp(dir / "game.csv"));
    // Commas separate the fields here, so a decimal comma left in a number would shift the row and
    // fail the length check in days().
    const std::vector<Values> world = days(slurp(dir / "world.csv"), ',');
    ASSERT_EQ(world.size(), game.size());
    for (std::size_t d = 0; d < game.size(); ++d)
        for (const auto& [name, text] : game[d]) {
            std::string expected = text;
            if (!text.empty() && text != "''abc'' is not a valid integer value." && text.find(',') != std::string::npos) {
                for (char& c : expected)
                    if (c == ',') c = '.';
                // The game's own form may leave out the zero before the comma: ",5" becomes ".5"
                // and then "0.5". For "-,5" the sign is cut off and put back before the zero,
                // giving "-0.5".
                if (expected.starts_with(".")) expected = "0" + expected;
                if (expected.starts_with("-.")) expected = "-0" + expected.substr(1);
            }
            ASSERT_EQ(world[d].at(name), expected) << "day " << d + 1 << ' ' << name;
        }
    // A fixed pair, so the test does not rest only on the rule rebuilt in the loop.
    EXPECT_EQ(game[0].at("Mant_Ma"), "10,5921");
    EXPECT_EQ(world[0].at("Mant_Ma"), "10.5921");
}

TEST_F(DayBookCli, TheAdvisorsProfitIsThatOfAutomaticPlayOnTheSameScenario)
{
    // One text opens both scripts, so the two games cannot drift apart in their settings.
    const std::string scenario = "scenario.durata=120\nscenario.ScortaSicurezza=10\nscenario.C_ordine_Ma=90\n";
    std::string player = scenario + "confirm\n";
    for (int d = 0; d < 120; ++d) player += "step\n";  // the player never orders
    run("--summary", player);
    ASSERT_EQ(status, 0) << err;
    // Copied before the next run replaces the output.
    const auto figures = summary();

    run("", scenario + "confirm\nauto\nprint board.Profitto\n");
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ("board.Profitto=" + figures.at("Profitto_consigliere") + "\n", out);
    // The player orders nothing, so the two profits must differ. This shows that the advisor's
    // figure is not the player's under another name.
    EXPECT_NE(figures.at("Profitto"), figures.at("Profitto_consigliere"));
    EXPECT_EQ(figures.at("giorni_consigliere"), "120");
}

TEST_F(DayBookCli, AVariabiliTwinMeetsThePlayersDemandEveryDay)
{
    std::string script = "scenario.TipoVendite=variabili\nscenario.durata=80\nseed 9\nconfirm\n";
    for (int d = 0; d < 80; ++d) script += "step\n";
    // One run writes both tables, so the player and the advisor are compared within the same game
    // and seed.
    run("--summary --csv '" + path("player.csv") + "' --advisor-csv '" + path("advisor.csv") + "'", script);
    ASSERT_EQ(status, 0) << err;
    const std::vector<Values> player = days(slurp(dir / "player.csv"));
    const std::vector<Values> advisor = days(slurp(dir / "advisor.csv"));
    ASSERT_EQ(player.size(), 80u);
    ASSERT_EQ(advisor.size(), 80u);
    bool stocksDiffer = false;
    for (std::size_t d = 0; d < player.size(); ++d) {
        for (const std::string& k : shopNodes) ASSERT_EQ(advisor[d].at("Ven_" + k), player[d].at("Ven_" + k)) << d;
        // Remembers whether the stocks differed on at least one day. Without it, a second table
        // that merely copied the first would pass.
        stocksDiffer = stocksDiffer || advisor[d].at("Pos_N1") != player[d].at("Pos_N1");
    }
    EXPECT_TRUE(stocksDiffer);  // the advisor reorders, the player does not
    const auto figures = summary();
    EXPECT_EQ(figures.at("domanda"), figures.at("domanda_consigliere"));
    // The summary's profits must be those in the last rows of the two tables, which ties the two
    // kinds of output together.
    EXPECT_EQ(figures.at("Profitto_consigliere"), advisor.back().at("Profitto"));
    EXPECT_EQ(figures.at("Profitto"), player.back().at("Profitto"));
}

TEST_F(DayBookCli, TheSummaryPrintsEveryFigureInOrderAndHelpNamesThemAll)
{
    run("--summary", "confirm\nauto\n");
    ASSERT_EQ(status, 0) << err;
    std::vector<std::string> printed;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        ASSERT_TRUE(line.starts_with("summary: ")) << line;
        printed.push_back(line.substr(9, line.find('=') - 9));
    }
    // Comparing whole lists checks the names and their order, and that none is missing or printed
    // twice.
    EXPECT_EQ(printed, velisca::summaryNames());
    const auto figures = summary();
    EXPECT_EQ(std::stol(figures.at("venduti")) + std::stol(figures.at("persi")), std::stol(figures.at("domanda")));

    run("--help", "");
    ASSERT_EQ(status, 0);
    // The help is cut into words so that a name must stand alone: a plain search for Profitto
    // would be satisfied by Profitto_consigliere.
    std::set<std::string> words;
    std::istringstream help(out);
    for (std::string word; help >> word;) words.insert(word);
    for (const std::string& name : velisca::summaryNames()) EXPECT_TRUE(words.contains(name)) << name;
    // Some of these hold a space, so they are looked for in the whole text and not among the
    // words.
    for (const char* option : {"--csv FILE", "--advisor-csv FILE", "--csv-international", "--summary"})
        EXPECT_NE(out.find(option), std::string::npos) << option;
}

TEST_F(DayBookCli, ATableThatCannotBeOpenedStopsBeforeTheFirstLine)
{
    struct Case {
        std::string args;
        std::string reason;
    };
    // Two ways for opening to fail: a folder on the way that does not exist, and a path that is
    // itself a folder.
    const std::vector<Case> cases = {
        {"--csv '" + path("no/such/folder.csv") + "'", "No such file or directory"},
        {"--advisor-csv '" + dir.string() + "'", "Is a directory"},
    };
    for (const Case& c : cases) {
        run(c.args, "confirm\nprint board.giorno\n");
        EXPECT_EQ(status, 2) << c.args;
        // The script prints the day, so empty output shows that no line of it was played.
        EXPECT_EQ(out, "") << c.args;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
    // The option stands last, without the file name it needs.
    run("--csv", "confirm\n");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "");
    // Both tables under one name would overwrite each other, so the pair is refused before play
    // and the message names the file.
    run("--csv '" + path("same.csv") + "' --advisor-csv '" + path("same.csv") + "'", "confirm\nprint board.giorno\n");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("same.csv"), std::string::npos) << err;
}

TEST_F(DayBookCli, AFailureWhileWritingIsReportedAtTheEndAndNothingElseIsLost)
{
    // On Linux this device can be opened, but writing to it fails as on a full disk, so the error
    // comes only after play has begun.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    run("--csv /dev/full --advisor-csv '" + path("advisor.csv") + "'", "confirm\nauto\nprint board.giorno\n");
    EXPECT_EQ(status, 2);
    // The failed table does not stop the game: all 200 days are played and the print still
    // answers.
    EXPECT_EQ(out, "board.giorno=200\n");
    EXPECT_EQ(err, "velisca-cli: cannot write /dev/full: No space left on device\n");
    EXPECT_EQ(days(slurp(dir / "advisor.csv")).size(), 200u);  // the other table is whole
}

TEST_F(DayBookCli, ATableKeepsItsNameOnlyOnceWritten)
{
    // The old text makes the test show replacement: days() would not find one whole row if
    // "yesterday" were still there.
    std::ofstream(dir / "old.csv") << "yesterday";
    run("--csv '" + path("old.csv") + "'", "confirm\nstep\nfly away\n");
    EXPECT_EQ(status, 2);  // a line that is no command
    // The days played before the bad line are still written, under the file's own name.
    EXPECT_EQ(days(slurp(dir / "old.csv")).size(), 1u);
    // No file with a longer name that starts with the table's own may be left in the folder, even
    // though the script ended in an error.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("old.csv."), std::string::npos) << entry.path();
}

}  // namespace
