// SPDX-License-Identifier: GPL-3.0-or-later
// The run's exports from the window: the day table as velisca-cli writes it, the report, and
// what a save that cannot be written leaves behind.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <QTemporaryDir>
#include <QTest>

#include "board_fixture.hpp"
#include "model/day_book.hpp"
#include "model/run_summary.hpp"
#include "advice/twin_run.hpp"
#include "ui/debrief/chart_window.hpp"

namespace velisca::ui::test {
namespace {

class Exports : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    QByteArray contents(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // The same moves as playMoves(), as a script of velisca-cli.
    static QByteArray movesAsScript()
    {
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
        type(onScenario("durata"), QStringLiteral("40"));
        switchTutorModeOn();
        confirm();
        type(onBoard("ordine_Ma"), QStringLiteral("218"));
        type(onBoard("ordine_N1"), QStringLiteral("14"));
        nextDay();
        type(onBoard("mag_N2"), QStringLiteral("B"));
        // A day that an error stops, with a text that a table must quote.
        type(onBoard("ordine_N2"), QStringLiteral("x;\"=1"));
        nextDay();
        type(onBoard("ordine_N2"), QStringLiteral("12"));
        nextDay();
        typeKey(onBoard("calcolo"), 'S');
        nextDay();
        typeKey(onBoard("calcolo"), 'A');
    }

    // velisca-cli --csv of the moves; the file's bytes.
    QByteArray cliTable()
    {
        const QString script = folder.filePath(QStringLiteral("moves.txt"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(movesAsScript());
        file.close();
        const QString table = folder.filePath(QStringLiteral("cli.csv"));
        QProcess cli;
        cli.start(QStringLiteral(VELISCA_CLI), {QStringLiteral("--csv"), table, script});
        EXPECT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return contents(table);
    }

    // A place no save can reach, whoever runs the tests: a folder inside a plain file.
    QString unwritable(const char* name)
    {
        QFile plain(folder.filePath(QStringLiteral("plain")));
        EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
        return folder.filePath(QStringLiteral("plain/")) + QString::fromLatin1(name);
    }

    QTemporaryDir folder;
};

TEST_F(Exports, DayTableFromTheWindowIsWhatVeliscaCliWritesForTheSameMoves)
{
    playMoves();
    ASSERT_EQ(boardText("giorno"), QStringLiteral("40"));
    const QString path = folder.filePath(QStringLiteral("giornate.csv"));
    ASSERT_TRUE(board->debrief().saveDays(path));
    const QByteArray window = contents(path);
    const QByteArray cli = cliTable();
    EXPECT_EQ(window.count('\n'), 41);  // the header and forty days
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
    ChartWindow& charts = board->debrief().openCharts();
    const std::vector<Case> saves = {
        {"giornate.csv", [&](const QString& p) { return board->debrief().saveDays(p); }},
        {"resoconto.pdf", [&](const QString& p) { return board->debrief().saveReport(p); }},
        {"andamento.png", [&](const QString& p) { return charts.saveImageTo(p); }},
    };
    for (const Case& c : saves) {
        boxes.boxes.clear();
        const QString path = unwritable(c.name);
        EXPECT_FALSE(c.save(path)) << c.name;
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::error);
        const QString text = boxes.boxes[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Impossibile salvare il file \"%1\": ").arg(path)))
            << text.toStdString();
        EXPECT_GT(text.size(), QStringLiteral("Impossibile salvare il file \"%1\": .").arg(path).size()) << "a reason";
        EXPECT_FALSE(QFile::exists(path));
    }
    // Nothing else was written beside, and the run goes on where it was.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("plain")});
    EXPECT_EQ(boardText("giorno"), QStringLiteral("2"));
    EXPECT_EQ(board->game().book.size(), 2u);
}

TEST_F(Exports, FailedSaveLeavesTheFileThatWasThere)
{
    confirm();
    nextDay();
    // The name is taken by a folder: the table cannot replace it, and the folder stays as it was.
    const QString path = folder.filePath(QStringLiteral("giornate.csv"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/dentro")));
    EXPECT_FALSE(board->debrief().saveDays(path));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/dentro")).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("giornate.csv")});
}

TEST_F(Exports, ReportHoldsTheProfitAndTheServiceLevelOfBothRuns)
{
    playMoves();
    const QString path = folder.filePath(QStringLiteral("resoconto.pdf"));
    ASSERT_TRUE(board->debrief().saveReport(path));
    EXPECT_TRUE(contents(path).startsWith("%PDF-"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    ASSERT_EQ(text.exitCode(), 0);
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    const DayBook* advisor = &board->game().twin->book();
    std::map<std::string, std::string> summary;
    for (const SummaryLine& line : summaryLines(summarize(board->game().book, advisor)))
        summary[line.name] = line.value;
    const auto lineOf = [&](const QString& label) {
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (line.trimmed().startsWith(label)) return line.simplified();
        return QString();
    };
    EXPECT_EQ(lineOf(QStringLiteral("Profitto (€)")), QStringLiteral("Profitto (€) %1 %2 %3")
                                                          .arg(QString::fromStdString(summary["Profitto"]),
                                                               QString::fromStdString(summary["Profitto_consigliere"]),
                                                               QString::fromStdString(summary["Profitto_differenza"])));
    EXPECT_EQ(lineOf(QStringLiteral("Livello di servizio (%)")),
              QStringLiteral("Livello di servizio (%) %1 %2 %3")
                  .arg(QString::fromStdString(summary["livello_servizio"]),
                       QString::fromStdString(summary["livello_servizio_consigliere"]),
                       QString::fromStdString(summary["livello_servizio_differenza"])));
    EXPECT_TRUE(page.contains(QStringLiteral("Scorte e merce in viaggio")));
    // One A4 page.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString about = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(about.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << about.toStdString();
    EXPECT_TRUE(about.contains(QStringLiteral("(A4)"))) << about.toStdString();
}

}  // namespace
}  // namespace velisca::ui::test
