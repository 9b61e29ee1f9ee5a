// SPDX-License-Identifier: GPL-3.0-or-later
// The run's debrief beside the board: "Andamento" and "Registro" show the day books, during a run
// and after automatic play, and the exports write what the books hold.

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineSeries>
#include <QRadioButton>
#include <QTableView>
#include <QValueAxis>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "advice/twin_run.hpp"
#include "board_fixture.hpp"
#include "model/day_book.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/day_columns.hpp"
#include "ui/debrief/day_figures.hpp"
#include "ui/debrief/day_log_window.hpp"
#include "ui/debrief/thinned_line.hpp"

namespace velisca::ui::test {
namespace {

class Debriefing : public BoardTest {
protected:
    const DayBook& book() const { return board->game().book; }
    const DayBook& advisorBook() const { return board->game().twin->book(); }

    // The default scenario for a run of days, with the given orders on the first day.
    void startRun(int days)
    {
        type(onScenario("durata"), QString::number(days));
        switchTutorModeOn();
        confirm();
    }
    void playDays(int days)
    {
        for (int day = 0; day < days; ++day) {
            if (day % 5 == 0) type(onBoard("ordine_N1"), QStringLiteral("14"));
            if (day % 5 == 1) type(onBoard("ordine_N1"), QStringLiteral("0"));
            if (day == 2) type(onBoard("ordine_Ma"), QStringLiteral("218"));
            if (day == 3) type(onBoard("ordine_Ma"), QStringLiteral("0"));
            nextDay();
        }
    }
    void automaticPlay() { typeKey(onBoard("calcolo"), 'A'); }

    QChart* chart(ChartWindow& window, const char* name)
    {
        auto* view = window.findChild<QChartView*>(QString::fromLatin1(name));
        EXPECT_NE(view, nullptr) << name;
        return view ? view->chart() : nullptr;
    }
    static QLineSeries* line(QChart* chart, const QString& name)
    {
        for (QAbstractSeries* s : chart->series())
            if (s->name() == name) return qobject_cast<QLineSeries*>(s);
        ADD_FAILURE() << "no line " << name.toStdString();
        return nullptr;
    }
    // Waits until the window has caught up with the book: the line has a point for every day.
    static bool caughtUp(QLineSeries* series, std::size_t days)
    {
        return QTest::qWaitFor([&] { return std::size_t(series->count()) == days; }, 2000);
    }
    // The figures of one board value over the book, as (day, figure).
    static QList<QPointF> figures(const DayBook& book, BoardKey key)
    {
        QList<QPointF> points;
        DayBook::Reader reader = book.reader(0);
        DayRow row;
        for (std::size_t i = 0; reader.next(row); ++i)
            if (const auto figure = figureOf(row.text(key))) points.append(QPointF(dayOf(row, i), *figure));
        return points;
    }
};

TEST_F(Debriefing, ChartsFollowEachDayOfTheRunWhileOpen)
{
    startRun(40);
    ChartWindow& window = board->debrief().openCharts();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velisca - Andamento"));
    EXPECT_FALSE(window.isModal());
    QLineSeries* stockA = line(chart(window, "graficoScorte"), QStringLiteral("Mag. A"));
    QLineSeries* profit = line(chart(window, "graficoProfitto"), QStringLiteral("Giocatore"));
    ASSERT_TRUE(stockA && profit);

    playDays(12);
    ASSERT_TRUE(caughtUp(stockA, 12));
    EXPECT_EQ(stockA->points(), figures(book(), BoardKey::Pos_Ma));
    EXPECT_EQ(profit->points(), figures(book(), BoardKey::Profitto));
    EXPECT_EQ(profit->points().constLast().y(), *figureOf(book().lastText(BoardKey::Profitto)));

    // The same day appears on the charts a frame later, while the board goes on.
    playDays(1);
    ASSERT_TRUE(caughtUp(stockA, 13));
    EXPECT_EQ(stockA->points(), figures(book(), BoardKey::Pos_Ma));
}

TEST_F(Debriefing, ChartsShowTheWholeRunAfterAutomaticPlayBesideTheAdvisorsTwin)
{
    startRun(200);
    ChartWindow& window = board->debrief().openCharts();
    playDays(3);
    automaticPlay();
    ASSERT_EQ(book().size(), 200u);
    QChart* profits = chart(window, "graficoProfitto");
    QLineSeries* mine = line(profits, QStringLiteral("Giocatore"));
    QLineSeries* advisor = line(profits, QStringLiteral("Consigliere"));
    QLineSeries* gap = line(profits, QStringLiteral("Differenza (consigliere − giocatore)"));
    ASSERT_TRUE(caughtUp(mine, 200));
    EXPECT_EQ(mine->points(), figures(book(), BoardKey::Profitto));
    EXPECT_EQ(advisor->points(), figures(advisorBook(), BoardKey::Profitto));
    ASSERT_EQ(gap->count(), 200);
    for (int i = 0; i < gap->count(); ++i)
        EXPECT_DOUBLE_EQ(gap->at(i).y(), advisor->at(i).y() - mine->at(i).y()) << "day " << i + 1;

    // Lost pieces of a shop: sales missed and pieces lost on the road, day by day.
    QLineSeries* lost = line(chart(window, "graficoPersi"), QStringLiteral("Negozio 1"));
    DayBook::Reader reader = book().reader(0);
    DayRow row;
    for (int i = 0; reader.next(row); ++i)
        EXPECT_EQ(lost->at(i).y(), row.day.persi[0] + row.day.persiInViaggio[DayFacts::at(Node::N1)]) << i;
}

TEST_F(Debriefing, ChartsMoveOnDuringALongAutomaticPlay)
{
    startRun(1500);
    ChartWindow& window = board->debrief().openCharts();
    QLineSeries* profit = line(chart(window, "graficoProfitto"), QStringLiteral("Giocatore"));
    // Looked at while the play goes on, between two of its days.
    std::vector<std::pair<int, qsizetype>> seen;  // day on the board, points drawn
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] { seen.emplace_back(boardText("giorno").toInt(), profit->count()); });
    look.start(100);
    automaticPlay();
    look.stop();
    ASSERT_EQ(boardText("giorno"), QStringLiteral("1500"));
    const bool movedDuringThePlay =
        std::any_of(seen.begin(), seen.end(), [](const auto& s) { return s.first < 1500 && s.second > 0; });
    EXPECT_TRUE(movedDuringThePlay) << seen.size() << " looks";
    // Never ahead of the board.
    for (const auto& [day, points] : seen) EXPECT_LE(points, day);
    // Then the whole run, thinned for drawing: each bucket of days by its lowest and highest day.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.charts().days() == 1500; }, 2000));
    EXPECT_LE(std::size_t(profit->count()), 2 * defaultCapacity);
    EXPECT_GT(profit->points().constLast().x(), 1500 - 8) << "the last bucket of days, eight of them";
}

TEST_F(Debriefing, ZoomingIntoALongRunDrawsTheDaysShownOneByOne)
{
    startRun(1500);
    automaticPlay();
    ChartWindow& window = board->debrief().openCharts();
    QChart* stocks = chart(window, "graficoScorte");
    QLineSeries* stockA = line(stocks, QStringLiteral("Mag. A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.charts().days() == 1500; }, 2000));
    const qsizetype thinned = stockA->count();
    ASSERT_LT(thinned, 1500);

    // The player zooms into days 700 to 760.
    auto* days = qobject_cast<QValueAxis*>(stocks->axes(Qt::Horizontal).constFirst());
    ASSERT_NE(days, nullptr);
    QRectF marked = stocks->plotArea();
    marked.setLeft(stocks->mapToPosition(QPointF(700, 0), stockA).x());
    marked.setRight(stocks->mapToPosition(QPointF(760, 0), stockA).x());
    stocks->zoomIn(marked);
    ASSERT_TRUE(stocks->isZoomed());
    ASSERT_NEAR(days->min(), 700, 1);
    ASSERT_NEAR(days->max(), 760, 1);
    // Every day on the axis, and the one either side that the line comes from and goes to.
    QList<QPointF> expected;
    for (const QPointF& p : figures(book(), BoardKey::Pos_Ma))
        if (p.x() >= std::floor(days->min()) && p.x() <= std::ceil(days->max())) expected.append(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stockA->points() == expected; }, 2000))
        << stockA->count() << " points, " << expected.size() << " days";

    // Home: the whole run, thinned, again.
    QTest::keyClick(window.findChild<QChartView*>(QStringLiteral("graficoScorte")), Qt::Key_Home);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stockA->count() == thinned; }, 2000));
    EXPECT_EQ(days->min(), 0);
}

TEST_F(Debriefing, ChartsOpenedAfterTheRunShowItWholeAndStartAgainWithANewRun)
{
    startRun(30);
    automaticPlay();
    ChartWindow& window = board->debrief().openCharts();
    QLineSeries* transit = line(chart(window, "graficoScorte"), QStringLiteral("In viaggio"));
    ASSERT_EQ(transit->count(), 30);
    DayBook::Reader reader = book().reader(0);
    DayRow row;
    for (int i = 0; reader.next(row); ++i) {
        double inTransit = 0;
        for (BoardKey key : {BoardKey::inv_Ma, BoardKey::inv_Mb, BoardKey::inv_N1, BoardKey::inv_N2, BoardKey::inv_N3,
                             BoardKey::inv_N4})
            inTransit += *figureOf(row.text(key));
        EXPECT_EQ(transit->at(i), QPointF(i + 1, inTransit));
    }

    press(onBoard("Nuova"));
    confirm();
    playDays(2);
    EXPECT_TRUE(caughtUp(transit, 2));
}

TEST_F(Debriefing, AxesAreInItalianWithUnitsAndTheDecimalComma)
{
    startRun(20);
    playDays(20);
    ChartWindow& window = board->debrief().openCharts();
    QChart* profits = chart(window, "graficoProfitto");
    const QList<QAbstractAxis*> x = profits->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> y = profits->axes(Qt::Vertical);
    ASSERT_EQ(x.size(), 1);
    ASSERT_EQ(y.size(), 1);
    EXPECT_EQ(x[0]->titleText(), QStringLiteral("Giorno (giorni)"));
    EXPECT_EQ(y[0]->titleText(), QStringLiteral("Profitto (€)"));
    EXPECT_EQ(chart(window, "graficoScorte")->axes(Qt::Vertical)[0]->titleText(), QStringLiteral("Pezzi (pezzi)"));
    EXPECT_TRUE(profits->localizeNumbers());
    EXPECT_EQ(profits->locale().decimalPoint(), QStringLiteral(","));
}

TEST_F(Debriefing, ChartsAreSavedAsPngOrSvg)
{
    startRun(20);
    playDays(20);
    ChartWindow& window = board->debrief().openCharts();
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("andamento.png"));
    const QString svg = folder.filePath(QStringLiteral("andamento.svg"));
    EXPECT_EQ(window.saveImage(png), std::nullopt);
    EXPECT_EQ(window.saveImage(svg), std::nullopt);
    const QImage picture(png);
    EXPECT_EQ(picture.size(), QSize(1600, 1100));
    QFile drawing(svg);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    const QByteArray text = drawing.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("Giorno (giorni)"));
}

// The text of every column of a row of the table.
QStringList tableRow(const QAbstractItemModel& model, int row)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c) texts << model.index(row, c).data().toString();
    return texts;
}

QStringList bookRow(const DayBook& book, std::size_t i)
{
    const DayRow row = book.row(i);
    QStringList texts;
    for (std::size_t c = 0; c < dayBookColumnCount; ++c) texts << QString::fromStdString(dayCell(row, c));
    return texts;
}

TEST_F(Debriefing, TableShowsEveryDayOfThePlayerAndOfTheAdvisor)
{
    startRun(200);
    DayLogWindow& log = board->debrief().openLog();
    EXPECT_EQ(log.windowTitle(), QStringLiteral("Velisca - Registro"));
    const QAbstractItemModel& model = *log.table().model();
    playDays(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 4; }, 2000));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(tableRow(model, r), bookRow(book(), std::size_t(r)));

    automaticPlay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 200; }, 2000));
    EXPECT_EQ(model.columnCount(), int(dayBookColumnCount));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("giorno"));
    EXPECT_EQ(model.headerData(int(dayBookColumnCount) - 1, Qt::Horizontal).toString(), QStringLiteral("messaggio"));
    for (int r : {0, 1, 77, 128, 129, 199}) EXPECT_EQ(tableRow(model, r), bookRow(book(), std::size_t(r))) << r;

    log.findChild<QRadioButton*>(QStringLiteral("registroConsigliere"))->click();
    ASSERT_EQ(model.rowCount(), 200);
    for (int r : {0, 63, 64, 199}) EXPECT_EQ(tableRow(model, r), bookRow(advisorBook(), std::size_t(r))) << r;
}

TEST_F(Debriefing, SummaryAboveTheTableSetsThePlayerBesideTheAdvisor)
{
    startRun(60);
    playDays(10);
    automaticPlay();
    DayLogWindow& log = board->debrief().openLog();
    auto* summary = log.findChild<QTableWidget*>(QStringLiteral("resoconto"));
    ASSERT_NE(summary, nullptr);
    const auto cell = [&](int row, int column) { return summary->item(row, column)->text(); };
    // The first figure is the profit: the last Profitto of each book, and their difference.
    EXPECT_EQ(cell(0, 0), QString::fromStdString(book().lastText(BoardKey::Profitto)));
    EXPECT_EQ(cell(1, 0), QString::fromStdString(advisorBook().lastText(BoardKey::Profitto)));
    EXPECT_FALSE(cell(2, 0).isEmpty());
    EXPECT_TRUE(summary->horizontalHeaderItem(8)->text().contains(QStringLiteral("servizio")));
}

TEST_F(Debriefing, SortingOrdersTheDaysByAColumnAndKeepsNewDaysInOrder)
{
    startRun(100);
    playDays(30);
    DayLogWindow& log = board->debrief().openLog();
    QTableView& table = log.table();
    const QAbstractItemModel& model = *table.model();
    const int stockN1 = int(BoardKey::Pos_N1);
    table.sortByColumn(stockN1, Qt::DescendingOrder);
    const auto sortedDescending = [&] {
        for (int r = 1; r < model.rowCount(); ++r) {
            const double above = model.index(r - 1, stockN1).data().toString().toDouble();
            const double below = model.index(r, stockN1).data().toString().toDouble();
            if (above < below) return false;
            // Equal stocks keep the order of their days.
            if (above == below &&
                model.headerData(r - 1, Qt::Vertical).toInt() > model.headerData(r, Qt::Vertical).toInt())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(sortedDescending());
    playDays(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 40; }, 2000));
    EXPECT_TRUE(sortedDescending());
    // The row headers name the day, so a sorted row still says which day it is.
    for (int r = 0; r < model.rowCount(); ++r)
        EXPECT_EQ(model.index(r, 0).data().toString(), model.headerData(r, Qt::Vertical).toString()) << r;
}

TEST_F(Debriefing, DayThatAnErrorStoppedIsMarkedWithItsMessage)
{
    startRun(20);
    playDays(2);
    type(onBoard("ordine_N2"), QStringLiteral("tre"));
    nextDay();
    type(onBoard("ordine_N2"), QStringLiteral("0"));
    nextDay();
    DayLogWindow& log = board->debrief().openLog();
    const QAbstractItemModel& model = *log.table().model();
    ASSERT_EQ(model.rowCount(), 4);
    const QString message = QStringLiteral("''tre'' is not a valid integer value.");
    const int lastColumn = model.columnCount() - 1;
    EXPECT_EQ(model.index(2, lastColumn).data().toString(), message);
    EXPECT_TRUE(model.index(2, 5).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model.index(2, 0).data(Qt::ToolTipRole).toString().contains(message));
    EXPECT_FALSE(model.index(3, 5).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model.index(3, lastColumn).data().toString().isEmpty());
}

TEST_F(Debriefing, SelectionCopiesAsTabSeparatedText)
{
    startRun(20);
    playDays(3);
    DayLogWindow& log = board->debrief().openLog();
    QTableView& table = log.table();
    const QAbstractItemModel& model = *table.model();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&log));
    table.setFocus();
    table.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(2, 2)), QItemSelectionModel::Select);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    QString expected = QStringLiteral("giorno\tVen_F\tPos_Ma\n");
    for (std::size_t r = 0; r < 3; ++r) {
        const DayRow row = book().row(r);
        expected += QString::fromStdString(row.text(BoardKey::giorno) + '\t' + row.text(BoardKey::Ven_F) + '\t' +
                                           row.text(BoardKey::Pos_Ma) + '\n');
    }
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

}  // namespace
}  // namespace velisca::ui::test
