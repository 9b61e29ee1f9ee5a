// SPDX-License-Identifier: GPL-3.0-or-later
// "Classe": a folder the students save their games into, followed as the games arrive one by
// one, with a file still being written left alone until it is whole; a double click replays a
// game on the board, and the class report holds every student's file and profit.

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "board_fixture.hpp"
#include "model/text_forms.hpp"
#include "plan/best_plan_summary.hpp"
#include "record/class_best_plans.hpp"
#include "ui/class/class_window.hpp"

namespace velisca::ui::test {
namespace {

class ClassWindowTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        board->setClassSettleMs(100);
    }

    void drop(const QString& name, const QByteArray& text)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // The rows as the teacher reads them: file, days, profit and flags.
    static QStringList rows(const ClassWindow& window)
    {
        QStringList out;
        const ClassTableModel& model = const_cast<ClassWindow&>(window).model();
        for (int r = 0; r < model.rowCount(); ++r)
            out << QStringList{model.text(r, ClassTableModel::posto), model.text(r, ClassTableModel::file),
                               model.text(r, ClassTableModel::giorni), model.text(r, ClassTableModel::segnalazioni)}
                       .join(QLatin1Char('|'));
        return out;
    }
    static bool waitForRows(const ClassWindow& window, const QStringList& expected)
    {
        return QTest::qWaitFor([&] { return rows(window) == expected; }, 5000);
    }

    QTemporaryDir folder;
};

const QByteArray lesson = "scenario.durata=30\nscenario.Pos_N1=30\n";

TEST_F(ClassWindowTest, GamesDroppedIntoTheFolderOneByOneFillTheTable)
{
    closeScenarioWindow();
    ClassWindow& window = board->openClass(folder.path());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velisca - Classe"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(rows(window), QStringList());

    drop(QStringLiteral("anna.txt"), lesson + "confirm\nboard.ordine_Ma=200\nstep\nauto\n");
    ASSERT_TRUE(waitForRows(window, {QStringLiteral("1|anna.txt|30 di 30|automatica dal giorno 2")}))
        << rows(window).join(u'\n').toStdString();

    // Bruno's three days reach a larger share of the best possible on those days than anna's run
    // of the best on hers: once the plans are in, he ranks first.
    drop(QStringLiteral("bruno.txt"), lesson + "confirm\nstep\nstep\nstep\n");
    ASSERT_TRUE(waitForRows(window, {QStringLiteral("1|bruno.txt|3 di 30|incompleta: 3 di 30 giorni"),
                                     QStringLiteral("2|anna.txt|30 di 30|automatica dal giorno 2")}))
        << rows(window).join(u'\n').toStdString();

    // A game still being copied, cut in the middle of a line: not shown broken while it may grow.
    drop(QStringLiteral("carla.txt"), lesson + "confirm\nadvise\nste");
    QTest::qWait(400);
    EXPECT_EQ(window.model().rowCount(), 2) << rows(window).join(u'\n').toStdString();
    EXPECT_GE(window.folder().arriving(), 1);
    drop(QStringLiteral("carla.txt"), lesson + "confirm\nadvise\nstep\nauto\n");
    ASSERT_TRUE(
        waitForRows(window, {QStringLiteral("1|bruno.txt|3 di 30|incompleta: 3 di 30 giorni"),
                             QStringLiteral("2|anna.txt|30 di 30|automatica dal giorno 2"),
                             QStringLiteral("3|carla.txt|30 di 30|consigliere: 1 volta · automatica dal giorno 2")}))
        << rows(window).join(u'\n').toStdString();

    // A file that is no game keeps its row, below, with its reason; a changed scenario is apart.
    drop(QStringLiteral("appunti.txt"), "compiti per domani\n");
    drop(QStringLiteral("dario.txt"), lesson + "scenario.Pos_N2=300\nconfirm\nauto\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model().rowCount() == 5; }, 5000))
        << rows(window).join(u'\n').toStdString();
    EXPECT_EQ(rows(window).mid(3),
              (QStringList{QStringLiteral("|dario.txt|30 di 30|scenario cambiato: Pos_N2 · automatica dal giorno 1"),
                           QStringLiteral("|appunti.txt||riga 1: non è un comando: compiti per domani")}));

    // A game removed leaves the class; one that changes is replayed again.
    QFile::remove(folder.filePath(QStringLiteral("appunti.txt")));
    drop(QStringLiteral("bruno.txt"), lesson + "confirm\nauto\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window.model().rowCount() == 4 &&
                   rows(window).filter(QStringLiteral("|bruno.txt|30 di 30|automatica dal giorno 1")).size() == 1;
        },
        5000))
        << rows(window).join(u'\n').toStdString();

    // The chart: a line for each ranked game, one for the advisor and one for the best possible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.planner().planning() == 0; }, 10000));
    QTest::qWait(2 * ClassWindow::refreshMs);
    QStringList lines;
    for (QAbstractSeries* series : window.chart().chart()->series()) lines << series->name();
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Consigliere"), QStringLiteral("Il meglio possibile"),
                                  QStringLiteral("anna"), QStringLiteral("bruno"), QStringLiteral("carla")}));
}

// The best possible of each game is the plan of its own demand, searched for off the window's
// thread and shown once it arrives; the lesson's games rank by the share of it. Another folder
// or closing the window cancels the searches; shown again, the window plans again.
TEST_F(ClassWindowTest, TheBestPossibleOfEachGameFillsInAndTheClassRanksByItsShare)
{
    closeScenarioWindow();
    // Runs short enough that every search ends by itself, however busy the machine.
    const QByteArray brief = "scenario.durata=6\nscenario.Pos_N1=30\n";
    drop(QStringLiteral("anna.txt"), brief + "confirm\nboard.ordine_Ma=200\nstep\nauto\n");
    drop(QStringLiteral("bruno.txt"), brief + "confirm\nstep\nstep\nstep\n");
    drop(QStringLiteral("carla.txt"), brief + "confirm\nstep\nboard.ordine_N1=40\nstep\nauto\n");
    ClassWindow& window = board->openClass(folder.path());
    const ClassTableModel& model = window.model();
    const auto planned = [&] {
        if (model.rowCount() != 3) return false;
        for (int r = 0; r < 3; ++r)
            if (model.text(r, ClassTableModel::migliore) == ClassTableModel::planning()) return false;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(planned, 20000)) << rows(window).join(u'\n').toStdString();

    // Each row's figures are those of its game planned on its own.
    std::vector<double> shares;
    for (int r = 0; r < 3; ++r) {
        const QString file = folder.filePath(model.text(r, ClassTableModel::file));
        std::vector<record::GameFacts> alone{record::replayGameFile(QFile::encodeName(file).toStdString())};
        record::planClass(alone);
        ASSERT_TRUE(alone[0].best && alone[0].best->profit);
        const Money best = *alone[0].best->profit;
        EXPECT_EQ(model.text(r, ClassTableModel::migliore).toStdString(), profitText(best).str()) << r;
        const auto share = plan::shareOfBest(alone[0].summary.player.profit.value_or(Money()), best);
        ASSERT_TRUE(share);
        EXPECT_EQ(model.text(r, ClassTableModel::quota).toStdString(), moneyText(*share).str()) << r;
        shares.push_back(double(share->ticks()));
    }
    EXPECT_TRUE(std::is_sorted(shares.rbegin(), shares.rend())) << rows(window).join(u'\n').toStdString();
    EXPECT_EQ(model.text(0, ClassTableModel::file), QStringLiteral("bruno.txt"));

    // The chart's line of the best possible is the plan of the first game, day by day, to its profit.
    QTest::qWait(2 * ClassWindow::refreshMs);
    const QLineSeries* best = nullptr;
    for (QAbstractSeries* series : window.chart().chart()->series())
        if (series->name() == QStringLiteral("Il meglio possibile")) best = qobject_cast<QLineSeries*>(series);
    ASSERT_NE(best, nullptr);
    ASSERT_EQ(best->count(), 3);
    QString shown = model.text(0, ClassTableModel::migliore);
    shown.replace(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_NEAR(best->points().back().y(), shown.toDouble(), 0.005);
    EXPECT_GT(best->points().back().y(), 0);

    // A long game in another folder: its search is under way, then the folder changes.
    QTemporaryDir other;
    QFile year(other.filePath(QStringLiteral("anno.txt")));
    ASSERT_TRUE(year.open(QIODevice::WriteOnly));
    year.write("scenario.durata=365\nscenario.TipoVendite=variabili\nseed 4\nconfirm\nauto\n");
    year.close();
    window.watch(other.path());
    EXPECT_EQ(window.planner().planning(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.planner().planning() == 1; }, 5000));
    EXPECT_EQ(model.text(0, ClassTableModel::migliore), ClassTableModel::planning());
    window.watch(folder.path());
    EXPECT_EQ(window.planner().planning(), 0);
    ASSERT_TRUE(QTest::qWaitFor(planned, 20000)) << rows(window).join(u'\n').toStdString();
    window.watch(other.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.planner().planning() == 1; }, 5000));
    window.close();
    EXPECT_EQ(window.planner().planning(), 0);
    QTest::qWait(500);
    EXPECT_EQ(model.text(0, ClassTableModel::migliore), ClassTableModel::planning());
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.text(0, ClassTableModel::migliore) != ClassTableModel::planning(); },
                                20000));
    EXPECT_FALSE(model.text(0, ClassTableModel::quota).isEmpty());
}

// A large class: the legend names the first places and gathers the rest in one grey entry at its
// end; their lines, thin and grey, lie beneath the others and still name their game.
TEST(ClassChartOfManyGames, NamesTheFirstPlacesAndGathersTheOthersInOneGreyEntry)
{
    std::vector<record::GameFacts> games;
    const int count = ClassChart::namedPlaces + 3;
    for (int i = 0; i < count; ++i)
        games.push_back(record::replayGameText(
            "g" + std::to_string(i) + ".txt",
            "scenario.durata=10\nconfirm\nboard.ordine_N1=" + std::to_string(3 * i) + "\nauto\n"));
    const record::ClassRanking ranking = record::rankClass(games);
    ClassChart chart;
    chart.show(games, ranking);
    QChartView view(chart.chart());
    view.resize(900, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QList<QAbstractSeries*> series = chart.chart()->series();
    QStringList legend;
    for (QAbstractSeries* line : series)
        for (QLegendMarker* marker : chart.chart()->legend()->markers(line))
            if (marker->isVisible()) legend << marker->label();
    QStringList expected{QStringLiteral("Consigliere")};
    for (const record::ClassRow& row : ranking.rows)
        if (row.place <= ClassChart::namedPlaces) expected << QString::fromStdString(games[row.game].file).chopped(4);
    expected << QStringLiteral("Le altre 3 partite");
    EXPECT_EQ(legend, expected);

    // The three unnamed lines come first, so that the others are drawn over them.
    ASSERT_EQ(series.size(), count + 2);
    for (int i = 0; i < 3; ++i) {
        const auto* line = qobject_cast<QLineSeries*>(series[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_GT(line->count(), 0);
        EXPECT_EQ(line->pen().color(), qobject_cast<QLineSeries*>(series.back())->pen().color());
        EXPECT_EQ(line->pen().color().saturation(), 0);
    }
    EXPECT_EQ(qobject_cast<QLineSeries*>(series.back())->count(), 0);
}

TEST_F(ClassWindowTest, ADoubleClickReplaysTheGameOnTheBoard)
{
    closeScenarioWindow();
    drop(QStringLiteral("anna.txt"), lesson + "confirm\nstep\nstep\nboard.ordine_N1=12\nstep\nstep\n");
    ClassWindow& window = board->openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model().rowCount() == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableView& table = window.table();
    const QRect cell = table.visualRect(window.model().index(0, ClassTableModel::file));
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(boardText("giorno"), QStringLiteral("4"));
    EXPECT_EQ(board->game().book.daysRecorded(), 4);
}

TEST_F(ClassWindowTest, AFolderThatCannotBeReadSaysSo)
{
    closeScenarioWindow();
    const QString missing = folder.filePath(QStringLiteral("nessuna"));
    ClassWindow& window = board->openClass(missing);
    auto* state = window.findChild<QLabel*>(QStringLiteral("statoClasse"));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->text(), QStringLiteral("La cartella %1 non c'è.").arg(QDir::toNativeSeparators(missing)));
    // Once it is there, its games come.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("nessuna")));
    QFile game(missing + QStringLiteral("/anna.txt"));
    ASSERT_TRUE(game.open(QIODevice::WriteOnly));
    game.write(lesson + "confirm\nauto\n");
    game.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.model().rowCount() == 1; }, 8000)) << state->text().toStdString();
}

// What else lands in a shared folder: a named pipe nobody writes to, a file of 200 MB. Each gets
// its row with the reason, the games are ranked, and the window never waits on them.
TEST_F(ClassWindowTest, APipeAndAHugeFileInTheFolderGetTheirRowsAndTheGamesTheirPlaces)
{
    closeScenarioWindow();
    drop(QStringLiteral("anna.txt"), lesson + "confirm\nauto\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("tubo"))).constData(), 0600), 0);
    QFile huge(folder.filePath(QStringLiteral("enorme.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(200 * 1024 * 1024));
    huge.close();
    ClassWindow& window = board->openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model().rowCount() == 3; }, 5000))
        << rows(window).join(u'\n').toStdString();
    EXPECT_EQ(
        rows(window),
        (QStringList{QStringLiteral("1|anna.txt|30 di 30|automatica dal giorno 1"),
                     QStringLiteral("|enorme.txt||è troppo grande per una partita registrata (200 MB, al più 16 MB)"),
                     QStringLiteral("|tubo||non è un file normale (una pipe, un dispositivo): non è una partita")}));
    // Closing the board closes the class with it.
    board->frame().close();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ClassWindowTest, TheClassReportHoldsEveryStudentsFileAndProfit)
{
    closeScenarioWindow();
    const QStringList names = {QStringLiteral("anna-rossi.txt"), QStringLiteral("bruno-bianchi.txt"),
                               QStringLiteral("carla-verdi.txt"), QStringLiteral("rotto.txt")};
    drop(names[0], lesson + "confirm\nboard.ordine_Ma=200\nstep\nauto\n");
    drop(names[1], lesson + "confirm\nstep\nstep\n");
    drop(names[2], lesson + "scenario.R_pezzo=150\nconfirm\nauto\n");
    drop(names[3], "non è una partita\n");
    ClassWindow& window = board->openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model().rowCount() == 4; }, 5000));
    const QString pdf = folder.filePath(QStringLiteral("classe.pdf"));
    ASSERT_EQ(window.exportReport(pdf), std::nullopt);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(report.contains(QStringLiteral("Velisca - Resoconto di classe")));
    for (int r = 0; r < window.model().rowCount(); ++r) {
        EXPECT_TRUE(report.contains(window.model().text(r, ClassTableModel::file))) << r;
        const QString profit = window.model().text(r, ClassTableModel::profitto);
        EXPECT_TRUE(profit.isEmpty() == (window.model().text(r, ClassTableModel::file) == names[3])) << r;
        if (!profit.isEmpty()) {
            EXPECT_TRUE(report.contains(profit)) << profit.toStdString();
        }
    }
    EXPECT_TRUE(report.contains(QStringLiteral("non è un comando")));
}

}  // namespace
}  // namespace velisca::ui::test
