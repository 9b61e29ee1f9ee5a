// SPDX-License-Identifier: GPL-3.0-or-later
// The run's exports from the window: the day table as velisca-cli writes it, the report, and
// what a save that cannot be written leaves behind.

#include <sys/stat.h>

#include <QDir>
#include <QLocale>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <functional>
#include <map>
#include <QTemporaryDir>
#include <QTest>

#include "board_fixture.hpp"
#include "model/day_book.hpp"
#include "model/run_summary.hpp"
#include "model/text_forms.hpp"
#include "plan/best_plan_summary.hpp"
#include "advice/twin_run.hpp"
#include "ui/debrief/chart_window.hpp"

namespace velisca::ui::test {
namespace {

// Plays short runs through the board window, saves their day table, report or chart image, and
// checks what reaches the disk. Every test works inside one temporary folder owned by the fixture.
// The day table is compared byte for byte with the one velisca-cli writes from a script of the
// same moves, so playMoves() and movesAsScript() must change together. Reports are read back with
// the external programs pdftotext and pdfinfo, and their lines are compared with figures taken
// from the game's own books. Saves meant to fail must return false, and most tests of them also
// check the single message box and what remains on disk.
class Exports : public BoardTest {
protected:
    void SetUp() override
    {
        // The base sets up first. A folder that could not be made is a fatal failure here, and
        // GoogleTest then skips the test body.
        BoardTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    QByteArray contents(const QString& path)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. If the
        // file does not open, the failure is recorded and the caller gets an empty array.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // The same moves as playMoves(), as a script of velisca-cli.
    static QByteArray movesAsScript()
    {
        // Each "step" answers one nextDay() of playMoves(), the refused one included; "advise" and
        // "auto" answer the keys S and A typed on "calcolo". The quote is escaped only for C++:
        // the script itself holds x;"=1.
        return "scenario.durata=40\n"
               "confirm\n"
               "board.ordine_Ma=218\n"
               "board.ordine_N1=14\n"
               "step\n"
               "board.mag_N2=B\n"
               "board.ordine_N2=x;\"=1\n"
               "step\n"
               "board.ordine_N2=12\n"
               "step\n"
               "advise\n"
               "step\n"
               "auto\n";
    }
    void playMoves()
    {
        // The duration goes in before confirm(), as in the script, where "confirm" follows
        // scenario.durata.
        type(onScenario("durata"), QStringLiteral("40"));
        switchTutorModeOn();
        confirm();
        type(onBoard("ordine_Ma"), QStringLiteral("218"));
        type(onBoard("ordine_N1"), QStringLiteral("14"));
        nextDay();
        type(onBoard("mag_N2"), QStringLiteral("B"));
        // A day that an error stops, with a text that a table must quote.
        type(onBoard("ordine_N2"), QStringLiteral("x;\"=1"));
        // This press meets the invalid order, so the text is corrected to 12 and the day pressed
        // again below. The script has the same two steps around its own correction.
        nextDay();
        type(onBoard("ordine_N2"), QStringLiteral("12"));
        nextDay();
        typeKey(onBoard("calcolo"), 'S');
        nextDay();
        // No further days are pressed after this key: the rest of the forty are played from here,
        // which the caller checks by reading "giorno".
        typeKey(onBoard("calcolo"), 'A');
    }

    // velisca-cli --csv of the moves; the file's bytes.
    QByteArray cliTable()
    {
        const QString script = folder.filePath(QStringLiteral("moves.txt"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(movesAsScript());
        // Closing flushes the buffered script to disk; velisca-cli is another process and could
        // otherwise read an incomplete file.
        file.close();
        const QString table = folder.filePath(QStringLiteral("cli.csv"));
        QProcess cli;
        // VELISCA_CLI must be a macro that expands to a string literal, since QStringLiteral takes
        // nothing else. The arguments go as a list, so no shell splits a path with blanks.
        cli.start(QStringLiteral(VELISCA_CLI), {QStringLiteral("--csv"), table, script});
        EXPECT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return contents(table);
    }

    // A place no save can reach, whoever runs the tests: a folder inside a plain file.
    QString unwritable(const char* name)
    {
        // Opening for writing creates "plain" empty, or empties it again on a later call, so
        // repeated calls leave just one file. A path such as plain/giornate.csv then fails because
        // "plain" is not a folder.
        QFile plain(folder.filePath(QStringLiteral("plain")));
        EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
        return folder.filePath(QStringLiteral("plain/")) + QString::fromLatin1(name);
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's files. The folder
    // and its contents are removed when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(Exports, DayTableFromTheWindowIsWhatVeliscaCliWritesForTheSameMoves)
{
    playMoves();
    // An ASSERT, because the row count and the comparison below are meant for a run that reached
    // its last day.
    ASSERT_EQ(boardText("giorno"), QStringLiteral("40"));
    const QString path = folder.filePath(QStringLiteral("giornate.csv"));
    ASSERT_TRUE(board->debrief().saveDays(path));
    const QByteArray window = contents(path);
    const QByteArray cli = cliTable();
    EXPECT_EQ(window.count('\n'), 41);  // the header and forty days
    // Inside a quoted CSV field a quote is doubled, so x;"=1 becomes x;""=1, and the semicolon
    // does not split the field.
    EXPECT_TRUE(window.contains("x;\"\"=1")) << "the stopped day's message, quoted";
    EXPECT_EQ(window, cli);
}

TEST_F(Exports, SaveThatCannotBeWrittenNamesTheFileAndTheReasonAndLeavesNothing)
{
    confirm();
    nextDay();
    nextDay();
    struct Case {
        const char* name;
        std::function<bool(const QString&)> save;
    };
    // The chart window is opened once, before the cases, because the third one captures this
    // reference.
    ChartWindow& charts = board->debrief().openCharts();
    const std::vector<Case> saves = {
        {"giornate.csv", [&](const QString& p) { return board->debrief().saveDays(p); }},
        {"resoconto.pdf", [&](const QString& p) { return board->debrief().saveReport(p); }},
        {"andamento.png", [&](const QString& p) { return charts.saveImageTo(p); }},
    };
    for (const Case& c : saves) {
        // Emptied for each case, so that the size of 1 below counts only the box of this save.
        boxes.boxes.clear();
        const QString path = unwritable(c.name);
        EXPECT_FALSE(c.save(path)) << c.name;
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::error);
        const QString text = boxes.boxes[0].text;
        // The text is checked in two halves: the start must carry the full path, the end the
        // reason.
        EXPECT_TRUE(text.startsWith(QStringLiteral("Impossibile salvare il file \"%1\": ").arg(path)))
            << text.toStdString();
        // The reason in the windows' language.
        EXPECT_TRUE(text.endsWith(QStringLiteral(": una parte del percorso non è una cartella."))) << text.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
    // Nothing else was written beside, and the run goes on where it was.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("plain")});
    // Two days were played before the saves; both the board and the book must still say 2.
    EXPECT_EQ(boardText("giorno"), QStringLiteral("2"));
    EXPECT_EQ(board->game().book.size(), 2u);
}

TEST_F(Exports, FailedSaveLeavesTheFileThatWasThere)
{
    confirm();
    nextDay();
    // The name is taken by a folder: the table cannot replace it, and the folder stays as it was.
    const QString path = folder.filePath(QStringLiteral("giornate.csv"));
    // The name becomes a folder with another inside it. A file cannot be renamed over it, and it
    // is not empty, so a plain folder removal would fail as well.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/dentro")));
    EXPECT_FALSE(board->debrief().saveDays(path));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/dentro")).isDir());
    // The listing covers the top level only, so a visible temporary file left by the failed save
    // would show up beside the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("giornate.csv")});
}

// The report's text as pdftotext reads it, each line with its runs of blanks made one.
QStringList reportLines(const QString& path)
{
    QProcess text;
    // The program must be on the PATH. "-layout" keeps the cells of a table row on one line, and
    // the final "-" sends the text to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(30000));
    EXPECT_EQ(text.exitCode(), 0);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

QString lineStartingWith(const QStringList& lines, const QString& start)
{
    // The first match wins. With no match the result is an empty string, so a comparison with the
    // expected row fails.
    for (const QString& line : lines)
        if (line.startsWith(start)) return line;
    return {};
}

// A figure of the game as a reader of the report expects it: two decimals, the thousands separated.
QString printed(const std::string& figure, int decimals = 2)
{
    QString text = QString::fromStdString(figure).replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1String("-.")))
        text.insert(text.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    return QLocale(QLocale::Italian, QLocale::Italy).toString(text.toDouble(), 'f', decimals);
}

int pages(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.waitForFinished(30000));
    const QString about = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(about.contains(QStringLiteral("(A4)"))) << about.toStdString();
    // Reads the number from a line such as "Pages:    2". Without a match the function returns 0,
    // which no caller expects.
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(about);
    return count.hasMatch() ? count.captured(1).toInt() : 0;
}

TEST_F(Exports, ADeviceOrAPipeIsWrittenDirectlyAndStaysWhatItWas)
{
    confirm();
    nextDay();
    // A save that wrote a temporary file and renamed it into place would turn the device into a
    // regular file; the is_character_file check below would show that.
    EXPECT_TRUE(board->debrief().saveDays(QStringLiteral("/dev/null")));
    EXPECT_TRUE(board->debrief().saveReport(QStringLiteral("/dev/null")));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    // A pipe nobody reads is refused at once: the window never waits on it.
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    // Opening a pipe for writing normally blocks until a reader opens it, so a save that did so
    // would hang this test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(board->debrief().saveDays(pipe));
    // The boxes are not cleared in this test, so a count of 1 also shows that the two saves to
    // /dev/null raised none.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.endsWith(QStringLiteral(": nessun programma legge da quella pipe.")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(std::filesystem::is_fifo(QFile::encodeName(pipe).toStdString()));
}

TEST_F(Exports, ReportHoldsTheProfitAndTheServiceLevelOfBothRuns)
{
    playMoves();
    const QString path = folder.filePath(QStringLiteral("resoconto.pdf"));
    ASSERT_TRUE(board->debrief().saveReport(path));
    EXPECT_TRUE(contents(path).startsWith("%PDF-"));
    const QStringList lines = reportLines(path);
    // The advisor's book belongs to the game's twin run, which must exist by now because it is
    // dereferenced here.
    const DayBook* advisor = &board->game().twin->book();
    std::map<std::string, std::string> summary;
    for (const SummaryLine& line : summaryLines(summarize(board->game().book, advisor)))
        summary[line.name] = line.value;
    // The difference is the advantage of the one ahead: the player here, whose profit is higher.
    ASSERT_TRUE(summary["Profitto_differenza"].starts_with('-')) << summary["Profitto_differenza"];
    // The lines are joined with blanks so that a phrase broken at a line end can still match.
    EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("Vantaggio del giocatore")));
    // Flips the sign on the text itself, so no rounding comes in: "-12,5" gives "12,5" and "3"
    // gives "-3". The summary's difference is negative when the player leads, while the report
    // prints the lead as positive.
    const auto opposite = [](const std::string& text) { return text.starts_with('-') ? text.substr(1) : "-" + text; };
    // The run is over: the report waited for its best plans, and shows them in a column of their
    // own (and "il meglio senza perdite" beside it where it made less).
    const plan::BestPlanRun* plans = board->debrief().planner().plans();
    ASSERT_NE(plans, nullptr);
    EXPECT_TRUE(
        lines.join(QLatin1Char(' ')).contains(QStringLiteral("Risultati: giocatore, consigliere e il meglio possibile")));
    // Builds the tail of an expected row, each value with a blank before it so that it can be
    // appended directly. The second plan adds a value only when its profit differs from the best
    // one, so the tail has one or two figures.
    const auto bestColumns = [&](const std::string& name) {
        QString columns;
        std::vector<const DayBook*> books = {&plans->best->book()};
        if (plans->withoutLosses->profit() != plans->best->profit()) books.push_back(&plans->withoutLosses->book());
        for (const DayBook* book : books)
            for (const SummaryLine& line : summaryLines(summarize(*book, nullptr)))
                if (line.name == name) columns += QLatin1Char(' ') + printed(line.value);
        return columns;
    };
    // The columns are player, advisor, difference, then the best plans. The whole row is compared,
    // so an extra or missing column fails too.
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Profitto (€)")),
              QStringLiteral("Profitto (€) %1 %2 %3")
                      .arg(printed(summary["Profitto"]), printed(summary["Profitto_consigliere"]),
                           printed(opposite(summary["Profitto_differenza"]))) +
                  bestColumns("Profitto"));
    EXPECT_EQ(lineStartingWith(lines, QStringLiteral("Livello di servizio (%)")),
              QStringLiteral("Livello di servizio (%) %1 %2 %3")
                      .arg(printed(summary["livello_servizio"]), printed(summary["livello_servizio_consigliere"]),
                           printed(opposite(summary["livello_servizio_differenza"]))) +
                  bestColumns("livello_servizio"));
    const Money best = plans->best->profit();
    // Both the profit passed in and the result of shareOfBest must hold a value, since each is
    // dereferenced unchecked.
    const auto share = [&](const std::optional<Money>& profit) {
        return printed(moneyText(*plan::shareOfBest(*profit, best)).str());
    };
    const QString quota = lineStartingWith(lines, QStringLiteral("Quota del meglio (%)"));
    // The best plan's share of itself is 100,00. Only the start is compared, because a further
    // column may follow for the plan without losses.
    EXPECT_TRUE(
        quota.startsWith(QStringLiteral("Quota del meglio (%) %1 %2 100,00")
                             .arg(share(runFigures(board->game().book).profit), share(runFigures(*advisor).profit))))
        << quota.toStdString();
    EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("Scorte dei negozi")));
    // The run's figures on the first A4 page, the charts on the second.
    EXPECT_EQ(pages(path), 2);
}

TEST_F(Exports, ReportStandsAloneWithTheGameTheLessonTheScenarioAndTheShops)
{
    // A lesson, every figure of its scenario its own, opened from the board.
    const QString lesson = folder.filePath(QStringLiteral("mario-rossi.txt"));
    QByteArray scenario = "lezione.titolo=Scorte e negozi lontani\n# per la classe 3B\n";
    // Values that share a report row differ from one another, as 161 and 162 for the two
    // warehouses or 2,1 to 2,4 for the four shops, so swapped columns change the line and fail the
    // test.
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"durata", "30"},          {"R_pezzo", "101"},        {"C_pezzo", "71"},         {"anno", "366"},
        {"venditemax", "5"},       {"TipoVendite", "fisse"},  {"C_ordine_Ma", "161"},    {"C_ordine_Mb", "162"},
        {"C_scorte_Ma", "0,211"},  {"C_scorte_Mb", "0,212"},  {"Viaggio_Ma", "13"},      {"Viaggio_Mb", "19"},
        {"Pos_Ma", "121"},         {"Pos_Mb", "122"},         {"viaggio_N1_Ma", "4"},    {"viaggio_N2_Ma", "6"},
        {"viaggio_N3_Ma", "7"},    {"viaggio_N4_Ma", "9"},    {"viaggio_N1_Mb", "10"},   {"viaggio_N2_Mb", "11"},
        {"viaggio_N3_Mb", "12"},   {"viaggio_N4_Mb", "14"},   {"C_ordine_N1_Ma", "2,1"}, {"C_ordine_N2_Ma", "2,2"},
        {"C_ordine_N3_Ma", "2,3"}, {"C_ordine_N4_Ma", "2,4"}, {"C_ordine_N1_Mb", "2,6"}, {"C_ordine_N2_Mb", "2,7"},
        {"C_ordine_N3_Mb", "2,8"}, {"C_ordine_N4_Mb", "2,9"}, {"C_scorte_N1", "0,251"},  {"C_scorte_N2", "0,252"},
        {"C_scorte_N3", "0,253"},  {"C_scorte_N4", "0,254"},  {"Pos_N1", "21"},          {"Pos_N2", "22"},
        {"Pos_N3", "23"},          {"Pos_N4", "24"},          {"ScortaSicurezza", "17"}, {"riduzione", "0,876"},
        {"moltiplicatore", "4"},
    };
    // Turns each pair into a line such as "scenario.durata=30", the same form the script for
    // velisca-cli uses.
    for (const auto& [name, text] : texts) scenario += QByteArray("scenario.") + name + "=" + text + "\n";
    QFile file(lesson);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(scenario);
    file.close();
    closeScenarioWindow();
    board->openFile(lesson);
    confirm();
    // Five days of the lesson's thirty leave the run unfinished, which the report must state as "5
    // di 30 giorni".
    for (int day = 0; day < 5; ++day) nextDay();

    const QString path = folder.filePath(QStringLiteral("resoconto.pdf"));
    ASSERT_TRUE(board->debrief().saveReport(path));
    const QStringList lines = reportLines(path);
    // Matches a whole line, not a part of it, once blanks are collapsed. EXPECT lets the test go
    // on, so one run reports every line that is absent.
    const auto has = [&](const QString& line) {
        EXPECT_TRUE(lines.contains(line)) << "no line \"" << line.toStdString() << "\"";
    };
    has(QStringLiteral("Partita: mario-rossi.txt"));
    has(QStringLiteral("Lezione: Scorte e negozi lontani"));
    has(QStringLiteral("partita incompleta: 5 di 30 giorni"));
    // The whole scenario, grouped as its window groups it.
    has(QStringLiteral("Durata (giorni) 30 Prezzo di vendita (€/pezzo) 101"));
    has(QStringLiteral("Costo di un pezzo (€/pezzo) 71 Giorni dell'anno 366"));
    has(QStringLiteral("Vendite massime al giorno (pezzi) 5 Tipo di vendite fisse"));
    has(QStringLiteral("Costo d'ordine (€/viaggio) 161 162"));
    has(QStringLiteral("Tempo di viaggio dalla fabbrica (giorni) 13 19"));
    has(QStringLiteral("Tempo di viaggio da A (giorni) 4 6 7 9"));
    has(QStringLiteral("Tempo di viaggio da B (giorni) 10 11 12 14"));
    has(QStringLiteral("Costo d'ordine da A (€/viaggio) 2,1 2,2 2,3 2,4"));
    has(QStringLiteral("Costo d'ordine da B (€/viaggio) 2,6 2,7 2,8 2,9"));
    has(QStringLiteral("Costo di mantenimento (quota del costo all'anno) 0,211 0,212"));
    has(QStringLiteral("Costo di mantenimento (quota del costo all'anno) 0,251 0,252 0,253 0,254"));
    has(QStringLiteral("Scorta iniziale (pezzi) 121 122"));
    has(QStringLiteral("Scorta iniziale (pezzi) 21 22 23 24"));
    has(QStringLiteral("Scorta di sicurezza (pezzi) 17"));
    has(QStringLiteral("Riduzione dell'ordine verso la fine 0,876"));
    has(QStringLiteral("Moltiplicatore del lotto 4"));
    // Each shop's figures, and each link's orders beside its economic lot.
    std::map<std::string, std::string> summary;
    // No advisor's book is passed, so the figures are the player's alone.
    for (const SummaryLine& line : summaryLines(summarize(board->game().book, nullptr)))
        summary[line.name] = line.value;
    for (int k = 1; k <= 4; ++k) {
        const std::string n = "_N" + std::to_string(k);
        // The first arg() fills %1 with the shop's number, and the second fills %2 to %6 in order.
        // Pieces are printed without decimals, the service level and the mean stock with two.
        has(QStringLiteral("Negozio %1 %2 %3 %4 %5 %6")
                .arg(k)
                .arg(printed(summary["domanda" + n], 0), printed(summary["venduti" + n], 0),
                     printed(summary["persi" + n], 0), printed(summary["livello_servizio" + n]),
                     printed(summary["scorta_media" + n])));
    }
    // Fixed sales with a daily maximum of 5 make the demand known in advance, 5 × 5 = 25. This
    // checks the summary against a figure worked out by hand, not just the report against the
    // summary.
    EXPECT_EQ(summary["domanda_N1"], "25") << "five days of five pieces";
    // No order was typed in this run, hence the 0. The economic lot is expected exactly as the
    // summary writes it, without passing through printed().
    has(QStringLiteral("Fabbrica → Magazzino A 0 %1").arg(QString::fromStdString(summary["Qm_Ma"])));
    EXPECT_EQ(pages(path), 2);
}

}  // namespace
}  // namespace velisca::ui::test
