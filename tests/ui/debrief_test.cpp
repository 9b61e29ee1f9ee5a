// SPDX-License-Identifier: GPL-3.0-or-later
// The run's debrief beside the board: "Andamento" and "Registro" show the day books, during a run
// and after automatic play, and the exports write what the books hold.

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QSet>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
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
#include "model/text_forms.hpp"
#include "plan/best_plan_summary.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/day_columns.hpp"
#include "ui/debrief/day_figures.hpp"
#include "ui/debrief/day_log_window.hpp"
#include "ui/debrief/summary_figures.hpp"
#include "ui/debrief/thinned_line.hpp"

namespace velisca::ui::test {
namespace {

// Plays runs through the board's own controls and reads the day books behind them. Most tests
// compare what a window draws or lists with the book of the same run, so they need no tables of
// expected figures.
class Debriefing : public BoardTest {
protected:
    const DayBook& book() const { return board->game().book; }
    // The twin is dereferenced without a check, so a game that has one must be under way. The
    // tests that call this go through startRun() first.
    const DayBook& advisorBook() const { return board->game().twin->book(); }

    // The default scenario for a run of days, with the given orders on the first day.
    void startRun(int days)
    {
        // The length and the tutor mode are set before confirm(), because confirming starts the
        // run and closes the scenario window.
        type(onScenario("durata"), QString::number(days));
        switchTutorModeOn();
        confirm();
    }
    // The loop counter starts at 0 in each call and knows nothing of the board's day. So
    // playDays(12) orders 14 pieces for shop 1 on its first, sixth and eleventh day, and a later
    // playDays(1) orders 14 again. The 14 and the 218 are the lots the board shows for the default
    // scenario in Qm_N1_Ma and Qm_Ma.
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
    // The tests count on the rest of the run being played when this returns: one of them checks
    // the size of the book on the very next line.
    void automaticPlay() { typeKey(onBoard("calcolo"), 'A'); }

    // A missing view is recorded as a failure and null is returned. ASSERT_ macros cannot stand
    // here, as they return nothing and this function returns a pointer.
    QChart* chart(ChartWindow& window, const char* name)
    {
        auto* view = window.findChild<QChartView*>(QString::fromLatin1(name));
        EXPECT_NE(view, nullptr) << name;
        return view ? view->chart() : nullptr;
    }
    // Finds a line by the name the player reads. It gives null with a failure when no series has
    // that name, and null without one when the series is not a QLineSeries, so several tests
    // assert the pointer before using it.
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
        // qWaitFor handles events while it polls, which lets the window refresh itself. Counting
        // points works for runs drawn day by day; the 1500 day run is thinned, so its test waits
        // on charts().days() instead.
        return QTest::qWaitFor([&] { return std::size_t(series->count()) == days; }, 2000);
    }
    // The figures of one board value over the book, as (day, figure).
    static QList<QPointF> figures(const DayBook& book, BoardKey key)
    {
        // A row whose text gives no figure adds no point, so the list can be shorter than the
        // book. The point keeps the day of its row in that case, as the day comes from dayOf() and
        // not from the length of the list.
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
    // The board has to take clicks and typing while the charts are open, which a modal window
    // would block.
    EXPECT_FALSE(window.isModal());
    QLineSeries* stockA = line(chart(window, "graficoScorteMagazzini"), QStringLiteral("Magazzino A"));
    QLineSeries* profit = line(chart(window, "graficoProfitto"), QStringLiteral("Giocatore"));
    ASSERT_TRUE(stockA && profit);

    playDays(12);
    ASSERT_TRUE(caughtUp(stockA, 12));
    EXPECT_EQ(stockA->points(), figures(book(), BoardKey::Pos_Ma));
    // The shops on a chart of their own.
    QChart* shops = chart(window, "graficoScorteNegozi");
    // Only stockA was waited for. The shop and profit lines are compared without another wait, so
    // the charts must all be brought up to date in the same pass.
    const std::array<BoardKey, 4> shopStocks = {BoardKey::Pos_N1, BoardKey::Pos_N2, BoardKey::Pos_N3, BoardKey::Pos_N4};
    for (std::size_t k = 0; k < shopStocks.size(); ++k)
        EXPECT_EQ(line(shops, QStringLiteral("Negozio %1").arg(k + 1))->points(), figures(book(), shopStocks[k])) << k;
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
    // The three days played by hand count towards the 200; automatic play adds the remaining 197
    // to the same book.
    ASSERT_EQ(book().size(), 200u);
    QChart* profits = chart(window, "graficoProfitto");
    QLineSeries* mine = line(profits, QStringLiteral("Giocatore"));
    QLineSeries* advisor = line(profits, QStringLiteral("Consigliere"));
    ASSERT_TRUE(caughtUp(mine, 200));
    EXPECT_EQ(mine->points(), figures(book(), BoardKey::Profitto));
    EXPECT_EQ(advisor->points(), figures(advisorBook(), BoardKey::Profitto));
    // The gap is named by its sign: the advantage of the one ahead at the end, the same words
    // as the summary of "Registro".
    const bool advisorAhead = advisor->points().constLast().y() >= mine->points().constLast().y();
    // A tie counts as the advisor ahead. If the last day has the advisor at 500 and the player at
    // 300, the line ends at 200 under the advisor's name; with the figures swapped the sign is
    // turned and it ends at 200 under the player's. The sign is settled by the last day and
    // applied to the whole line, so earlier points may lie below zero.
    QLineSeries* gap = line(profits, advantageName(advisorAhead));
    ASSERT_TRUE(gap);
    ASSERT_EQ(gap->count(), 200);
    for (int i = 0; i < gap->count(); ++i)
        EXPECT_DOUBLE_EQ(gap->at(i).y(), (advisorAhead ? 1 : -1) * (advisor->at(i).y() - mine->at(i).y())) << i + 1;
    DayLogWindow& log = board->debrief().openLog();
    auto* summary = log.findChild<QTableWidget*>(QStringLiteral("resoconto"));
    ASSERT_NE(summary, nullptr);
    // The table breaks this heading over two lines, so the line break is turned back into a space
    // before comparing.
    EXPECT_EQ(summary->horizontalHeaderItem(2)->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
              advantageName(advisorAhead));

    // Pieces lost, day by day: the sales each shop missed, and apart the pieces lost on the road.
    QChart* losses = chart(window, "graficoPersi");
    std::array<QLineSeries*, 4> missed{};
    for (std::size_t k = 0; k < missed.size(); ++k)
        missed[k] = line(losses, QStringLiteral("Vendite mancate - Negozio %1").arg(k + 1));
    QLineSeries* onTheRoad = line(losses, QStringLiteral("Persi in viaggio (tutti i nodi)"));
    ASSERT_EQ(onTheRoad->count(), 200);
    // The reader and the lines advance together: point i of each line belongs to row i of the
    // book. This holds as long as a 200 day run is drawn without thinning, which the count above
    // confirms for the road line.
    DayBook::Reader reader = book().reader(0);
    DayRow row;
    for (int i = 0; reader.next(row); ++i) {
        for (std::size_t k = 0; k < missed.size(); ++k) EXPECT_EQ(missed[k]->at(i).y(), row.day.persi[k]) << i;
        double road = 0;
        // Warehouses and shops alike can lose a shipment, so the road line is one sum over the
        // nodes, while missed sales have a line for each of the four shops.
        for (Node node : nodesInBoardOrder) road += row.day.persiInViaggio[DayFacts::at(node)];
        EXPECT_EQ(onTheRoad->at(i).y(), road) << i;
    }
}

// Once the run is over the best plans are searched for off the board's thread: the windows say
// so meanwhile, then the profit chart draws "Il meglio possibile" from the best plan's day book
// as the game played it, and Registro's summary has its column; the player's book and board
// stay as they were.
TEST_F(Debriefing, TheBestPossibleJoinsTheProfitChartAndTheSummaryOnceTheRunIsOver)
{
    startRun(30);
    ChartWindow& window = board->debrief().openCharts();
    DayLogWindow& log = board->debrief().openLog();
    QChart* profits = chart(window, "graficoProfitto");
    QLineSeries* best = line(profits, bestPlanHeading());
    ASSERT_TRUE(best);
    // One day short of the end: no search may have begun and the line must still be hidden. The
    // thirtieth day then starts the search without anybody asking for it.
    playDays(29);
    EXPECT_FALSE(best->isVisible());
    EXPECT_FALSE(board->debrief().planner().planning());
    auto* status = window.findChild<QLabel*>(QStringLiteral("statoMeglioPossibile"));
    ASSERT_TRUE(status);
    playDays(1);
    EXPECT_TRUE(board->debrief().planner().planning());
    EXPECT_EQ(status->text(), QStringLiteral("Calcolo del meglio possibile…"));
    // Taken while the search is still running and compared once it is done, to show that replaying
    // the best plan touches neither the player's board nor the player's book.
    const std::string profitBefore = board->game().board.text(BoardKey::Profitto);
    const std::int64_t daysBefore = book().daysRecorded();

    // The 20 seconds are an upper limit, not a pause: the wait ends as soon as plans() is no
    // longer null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->debrief().planner().plans() != nullptr; }, 20000));
    // This refers to what the planner holds. The confirm() further down lets the plans go, so
    // nothing after it may use this reference.
    const plan::BestPlanRun& plans = *board->debrief().planner().plans();
    EXPECT_TRUE(status->isHidden());
    EXPECT_EQ(board->game().board.text(BoardKey::Profitto), profitBefore);
    EXPECT_EQ(book().daysRecorded(), daysBefore);
    // The line is the replayed book's, day by day; its last point the best plan's profit.
    EXPECT_TRUE(best->isVisible());
    EXPECT_EQ(best->points(), figures(plans.best->book(), BoardKey::Profitto));
    ASSERT_EQ(best->count(), 30);
    // The points come from the texts in the book, so the plan's profit is put through the same
    // text form before it is compared; the raw amount could differ in its last digits.
    EXPECT_EQ(best->points().constLast().y(), *figureOf(profitText(plans.best->profit()).str()));
    // The advisor's result is a floor for the search: the best plan may equal it but not fall
    // below it.
    EXPECT_GE(plans.best->profit(), plans.plans.advisorProfit);
    // "Il meglio senza perdite" is drawn where it made less.
    const bool differ = plans.withoutLosses->profit() != plans.best->profit();
    EXPECT_EQ(line(profits, withoutLossesHeading())->isVisible(), differ);

    auto* summary = log.findChild<QTableWidget*>(QStringLiteral("resoconto"));
    ASSERT_TRUE(summary);
    // Player, advisor and their difference make three columns. The best plan adds a fourth, and
    // the plan without losses a fifth when its profit is not the same.
    ASSERT_EQ(summary->columnCount(), differ ? 5 : 4);
    EXPECT_EQ(summary->horizontalHeaderItem(3)->text(), bestPlanHeading());
    // Rows are found by their label, so the test does not depend on the order of the figures. An
    // unknown label is recorded as a failure and gives an empty text.
    const auto cell = [&](const QString& label, int column) {
        for (int r = 0; r < summary->rowCount(); ++r)
            if (summary->verticalHeaderItem(r)->text() == label) return summary->item(r, column)->text();
        ADD_FAILURE() << "no row " << label.toStdString();
        return QString();
    };
    EXPECT_EQ(cell(QStringLiteral("Profitto (€)"), 3), QString::fromStdString(profitText(plans.best->profit()).str()));
    EXPECT_EQ(cell(QStringLiteral("Giorni giocati"), 3), QStringLiteral("30"));
    // The profit is optional and is taken without a check, which relies on the book holding the 30
    // days just played.
    const Money mine = *runFigures(book()).profit;
    EXPECT_EQ(cell(QStringLiteral("Quota del meglio (%)"), 0),
              QString::fromStdString(moneyText(*plan::shareOfBest(mine, plans.best->profit())).str()));
    EXPECT_EQ(cell(QStringLiteral("Quota del meglio (%)"), 3), QStringLiteral("100"));
    EXPECT_FALSE(cell(QStringLiteral("Limite dimostrato (€)"), 3).isEmpty());

    // A new run: the plans of the last one are let go, and their lines and columns with them.
    confirm();
    // The plans and the line are gone as soon as the run is confirmed. The summary's columns are
    // counted after catchUp(), which brings the windows up to date without waiting for their next
    // refresh.
    EXPECT_EQ(board->debrief().planner().plans(), nullptr);
    EXPECT_FALSE(best->isVisible());
    board->debrief().catchUp();
    EXPECT_EQ(summary->columnCount(), 3);
}

// Asked for during a run, the best plans are of the days played so far; the next day lets them go.
TEST_F(Debriefing, TheBestPossibleOfTheDaysSoFarOnDemand)
{
    startRun(60);
    ChartWindow& window = board->debrief().openCharts();
    playDays(12);
    // Brings the window up to date now, so the state of the button can be checked at once instead
    // of waiting for a refresh.
    board->debrief().catchUp();
    auto* ask = window.findChild<QPushButton*>(QStringLiteral("calcolaMeglioPossibile"));
    ASSERT_TRUE(ask);
    ASSERT_TRUE(ask->isEnabled());
    QTest::mouseClick(ask, Qt::LeftButton);
    // The button is disabled while a search is under way, so a second one cannot be asked for. It
    // is enabled again at the end of this test, when the next day has made the plans out of date.
    EXPECT_FALSE(ask->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->debrief().planner().plans() != nullptr; }, 20000));
    QLineSeries* best = line(chart(window, "graficoProfitto"), bestPlanHeading());
    // The plan covers the 12 days played and not the 60 of the run, both in the line and in the
    // replayed book.
    EXPECT_EQ(best->count(), 12);
    EXPECT_EQ(board->debrief().planner().plans()->best->book().daysRecorded(), 12);
    playDays(1);
    board->debrief().catchUp();
    EXPECT_EQ(board->debrief().planner().plans(), nullptr);
    EXPECT_FALSE(best->isVisible());
    EXPECT_TRUE(ask->isEnabled());
}

// A search under way ends soon once the board starts a new run, and its plans are never shown.
TEST_F(Debriefing, ANewRunCancelsTheSearchForTheBestPossible)
{
    startRun(200);
    // Gives the search ample time, so that it is still under way when the new run is confirmed.
    // Had it already ended, there would be nothing to cancel; the assertion below makes sure of
    // that.
    board->debrief().planner().setSeconds(30);
    ChartWindow& window = board->debrief().openCharts();
    playDays(40);
    board->debrief().planNow();
    ASSERT_TRUE(board->debrief().planner().planning());
    confirm();
    EXPECT_FALSE(board->debrief().planner().planning());
    // Handles events for a moment, so that a result the cancelled search might still deliver has
    // the chance to arrive before the plans are checked to be absent.
    QTest::qWait(200);
    EXPECT_EQ(board->debrief().planner().plans(), nullptr);
    EXPECT_FALSE(line(chart(window, "graficoProfitto"), bestPlanHeading())->isVisible());
}

TEST_F(Debriefing, PiecesLostOnTheRoadAreASeriesOfTheirOwnBesideTheSalesMissed)
{
    // Shop 1 orders on two days running: the second shipment takes the place of the first, whose
    // 14 pieces are lost on the road on day 2; meanwhile the shops run out and miss sales.
    startRun(30);
    ChartWindow& window = board->debrief().openCharts();
    // Two orders on consecutive days are what makes a loss: the second leaves while the first is
    // still travelling. playDays() would not do here, as it orders 0 on its second day.
    for (int day = 0; day < 2; ++day) {
        type(onBoard("ordine_N1"), QStringLiteral("14"));
        nextDay();
    }
    type(onBoard("ordine_N1"), QStringLiteral("0"));
    for (int day = 2; day < 8; ++day) nextDay();
    QChart* losses = chart(window, "graficoPersi");
    QLineSeries* missed = line(losses, QStringLiteral("Vendite mancate - Negozio 1"));
    QLineSeries* onTheRoad = line(losses, QStringLiteral("Persi in viaggio (tutti i nodi)"));
    ASSERT_TRUE(missed && onTheRoad);
    ASSERT_TRUE(caughtUp(onTheRoad, 8));
    // Points are counted from 0 and days from 1, so index 1 is day 2, the day of the second order.
    EXPECT_EQ(onTheRoad->at(1), QPointF(2, 14));
    double road = 0;
    for (const QPointF& p : onTheRoad->points()) road += p.y();
    // Over the eight days the total is still 14: the first shipment is counted once, and the
    // second is not lost.
    EXPECT_EQ(road, 14);
    DayBook::Reader reader = book().reader(0);
    DayRow row;
    for (int i = 0; reader.next(row); ++i) EXPECT_EQ(missed->at(i).y(), row.day.persi[0]) << "day " << i + 1;
}

TEST_F(Debriefing, ZoomingIntoALongRunDrawsTheDaysShownOneByOne)
{
    // The run must be long enough for the line to be thinned, or zooming in would have nothing to
    // add; the check on the number of points makes sure of it.
    startRun(1500);
    automaticPlay();
    ChartWindow& window = board->debrief().openCharts();
    QChart* stocks = chart(window, "graficoScorteMagazzini");
    QLineSeries* stockA = line(stocks, QStringLiteral("Magazzino A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.charts().days() == 1500; }, 2000));
    // Kept as the measure for the end of the test, where leaving the zoom must bring back the same
    // number of points.
    const qsizetype thinned = stockA->count();
    ASSERT_LT(thinned, 1500);

    // The player zooms into days 700 to 760.
    auto* days = qobject_cast<QValueAxis*>(stocks->axes(Qt::Horizontal).constFirst());
    ASSERT_NE(days, nullptr);
    // The mark is a rectangle in chart positions, so the days are converted with mapToPosition().
    // Its top and bottom stay those of the plot area, and only the days are narrowed. The way
    // through positions and back is not exact, hence the tolerance of one day on the axis below.
    QRectF marked = stocks->plotArea();
    marked.setLeft(stocks->mapToPosition(QPointF(700, 0), stockA).x());
    marked.setRight(stocks->mapToPosition(QPointF(760, 0), stockA).x());
    stocks->zoomIn(marked);
    ASSERT_TRUE(stocks->isZoomed());
    ASSERT_NEAR(days->min(), 700, 1);
    ASSERT_NEAR(days->max(), 760, 1);
    // Every day on the axis, and the one either side that the line comes from and goes to.
    QList<QPointF> expected;
    // Rounding outwards takes in the neighbours of a day cut by the edge: an axis from 700.4 to
    // 759.6 calls for days 700 to 760. Without them the line would begin and end inside the plot
    // instead of at its borders.
    for (const QPointF& p : figures(book(), BoardKey::Pos_Ma))
        if (p.x() >= std::floor(days->min()) && p.x() <= std::ceil(days->max())) expected.append(p);
    // The points are refilled after the zoom and not within the call, so the test waits for the
    // full list to match.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stockA->points() == expected; }, 2000))
        << stockA->count() << " points, " << expected.size() << " days";

    // Home: the whole run, thinned, again.
    QTest::keyClick(window.findChild<QChartView*>(QStringLiteral("graficoScorteMagazzini")), Qt::Key_Home);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stockA->count() == thinned; }, 2000));
    EXPECT_EQ(days->min(), 0);
}

TEST_F(Debriefing, ChartsOpenedAfterTheRunShowItWholeAndStartAgainWithANewRun)
{
    startRun(30);
    automaticPlay();
    ChartWindow& window = board->debrief().openCharts();
    QLineSeries* transit = line(chart(window, "graficoScorteMagazzini"), QStringLiteral("In viaggio (tutti i nodi)"));
    ASSERT_EQ(transit->count(), 30);
    DayBook::Reader reader = book().reader(0);
    DayRow row;
    for (int i = 0; reader.next(row); ++i) {
        // The line is the sum of six board values, two warehouses and four shops. Each text is
        // taken as a figure without a check, so all six must hold a number on every day of this
        // run.
        double inTransit = 0;
        for (BoardKey key : {BoardKey::inv_Ma, BoardKey::inv_Mb, BoardKey::inv_N1, BoardKey::inv_N2, BoardKey::inv_N3,
                             BoardKey::inv_N4})
            inTransit += *figureOf(row.text(key));
        EXPECT_EQ(transit->at(i), QPointF(i + 1, inTransit));
    }

    press(onBoard("Nuova"));
    confirm();
    // The same window and the same line go on into the new run. Two points, and not 32, show that
    // the old days were cleared away before the new ones were added.
    playDays(2);
    EXPECT_TRUE(caughtUp(transit, 2));
}

// "Nuova", then the scenario window closed with Escape: the board shows a new game, and so does
// everything that describes the game; no day of the last one stays.
TEST_F(Debriefing, NewGameStartsTheTablesTheChartsAndTheExportsAgainWithTheBoard)
{
    startRun(40);
    DayLogWindow& log = board->debrief().openLog();
    ChartWindow& charts = board->debrief().openCharts();
    QLineSeries* profit = line(chart(charts, "graficoProfitto"), QStringLiteral("Giocatore"));
    // The model and the line are fetched once, before "Nuova", and read again after it: a new game
    // has to empty them in place, not put others in their stead.
    const QAbstractItemModel& model = *log.table().model();
    playDays(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 3; }, 2000));
    ASSERT_TRUE(caughtUp(profit, 3));

    press(onBoard("Nuova"));
    closeScenarioWindow();
    // No scenario was confirmed, so no run has started. The click still moves the board's clock to
    // day 1, but nothing is written to the book, and the table must stay empty.
    nextDay();
    EXPECT_EQ(boardText("giorno"), QStringLiteral("1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 0; }, 2000));
    EXPECT_TRUE(caughtUp(profit, 0));
    // The same table can show the advisor's days, so the switch is tried as well: the twin of the
    // last game must not linger behind it.
    log.findChild<QRadioButton*>(QStringLiteral("registroConsigliere"))->click();
    EXPECT_EQ(model.rowCount(), 0);

    QTemporaryDir folder;
    const QString days = folder.filePath(QStringLiteral("giornate.csv"));
    // An export that worked returns nullopt.
    ASSERT_EQ(board->debrief().exportDays(days), std::nullopt);
    QFile table(days);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll().count('\n'), 1);  // the header alone
}

TEST_F(Debriefing, AxesAreInItalianWithTheirUnitOnceAndTheDecimalComma)
{
    startRun(20);
    playDays(20);
    ChartWindow& window = board->debrief().openCharts();
    QChart* profits = chart(window, "graficoProfitto");
    const QList<QAbstractAxis*> x = profits->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> y = profits->axes(Qt::Vertical);
    // One axis on each side, so the title with its unit is drawn once however many lines share the
    // chart.
    ASSERT_EQ(x.size(), 1);
    ASSERT_EQ(y.size(), 1);
    EXPECT_EQ(x[0]->titleText(), QStringLiteral("Giorno"));
    EXPECT_EQ(y[0]->titleText(), QStringLiteral("Profitto (€)"));
    EXPECT_EQ(chart(window, "graficoScorteNegozi")->axes(Qt::Vertical)[0]->titleText(),
              QStringLiteral("Pezzi in negozio"));
    EXPECT_TRUE(profits->localizeNumbers());
    EXPECT_EQ(profits->locale().decimalPoint(), QStringLiteral(","));
    // Money in whole steps: whole figures, the thousands separated.
    EXPECT_EQ(qobject_cast<QValueAxis*>(y[0])->labelFormat(), QStringLiteral("%.0f"));
    EXPECT_EQ(profits->locale().toString(12500.0, 'f', 0), QStringLiteral("12.500"));
}

TEST_F(Debriefing, EachChartHasATitleAndEachLineAColourAndAPatternOfItsOwn)
{
    startRun(20);
    playDays(5);
    ChartWindow& window = board->debrief().openCharts();
    for (QChartView* view : window.findChildren<QChartView*>()) {
        QChart* shown = view->chart();
        EXPECT_FALSE(shown->title().isEmpty()) << view->objectName().toStdString();
        // Colour and pattern of each line, with its visibility at the same index in the other
        // vector. Hidden lines are kept too, as they must differ from the rest once they appear.
        std::vector<std::pair<QRgb, Qt::PenStyle>> looks;
        std::vector<bool> visible;
        for (QAbstractSeries* s : shown->series())
            if (auto* drawn = qobject_cast<QLineSeries*>(s)) {
                looks.emplace_back(drawn->pen().color().rgb(), drawn->pen().style());
                visible.push_back(drawn->isVisible());
            }
        // Each pair is compared once. Both the colour and the pattern must differ, so the lines
        // can still be told apart in a print without colours.
        for (std::size_t a = 0; a < looks.size(); ++a)
            for (std::size_t b = a + 1; b < looks.size(); ++b) {
                EXPECT_NE(looks[a].first, looks[b].first)
                    << view->objectName().toStdString() << " lines " << a << ", " << b;
                EXPECT_NE(looks[a].second, looks[b].second)
                    << view->objectName().toStdString() << " lines " << a << ", " << b;
            }
        // The legend under the chart shows each line in its own colour.
        auto* legend = window.findChild<QWidget*>(view->objectName() + QStringLiteral("Legenda"));
        // The legend is a widget of its own, found by the name of its view with "Legenda" behind
        // it, such as graficoProfittoLegenda.
        ASSERT_NE(legend, nullptr) << view->objectName().toStdString();
        const QImage drawn = legend->grab().toImage();
        // (The best plans' lines wait, hidden, for the plans of a run over.)
        for (std::size_t i = 0; i < looks.size(); ++i) {
            if (!visible[i]) continue;
            const QRgb colour = looks[i].first;
            // The colour must match exactly, so one pixel of the stroke has to be free of blending
            // with the background. The search stops at the first match.
            bool found = false;
            for (int y = 0; y < drawn.height() && !found; ++y)
                for (int x = 0; x < drawn.width() && !found; ++x) found = drawn.pixel(x, y) == colour;
            EXPECT_TRUE(found) << view->objectName().toStdString() << " has no stroke of " << std::hex << colour;
        }
    }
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
    // A file that cannot be read gives an empty picture of size 0 x 0, so this check covers a
    // failed PNG as well.
    EXPECT_EQ(picture.size(), QSize(1800, 1000));
    QFile drawing(svg);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    const QByteArray text = drawing.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    // Titles and legends can be searched for because the drawing keeps them as text and not as
    // outlines.
    EXPECT_TRUE(text.contains("Scorte dei negozi"));
    EXPECT_TRUE(text.contains("Vendite mancate - Negozio 1")) << "the legends too";
}

// The text of every column of a row of the table.
QStringList tableRow(const QAbstractItemModel& model, int row)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c) texts << model.index(row, c).data().toString();
    return texts;
}

// The row as the table should show it, built from the book through dayCell() for each column.
// Comparing it with tableRow() checks the order of the columns along with their texts.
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

    // The window stays open from the fourth day to the last, so the rows are added to a table
    // already in use.
    automaticPlay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 200; }, 2000));
    EXPECT_EQ(model.columnCount(), int(dayBookColumnCount));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Giorno"));
    EXPECT_EQ(model.headerData(int(dayBookColumnCount) - 1, Qt::Horizontal).toString(),
              QStringLiteral("Messaggio di errore"));
    for (int r : {0, 1, 77, 128, 129, 199}) EXPECT_EQ(tableRow(model, r), bookRow(book(), std::size_t(r))) << r;

    log.findChild<QRadioButton*>(QStringLiteral("registroConsigliere"))->click();
    // There is no wait after the click: choosing the advisor must change the table at once. The
    // twin's book is as long as the player's.
    ASSERT_EQ(model.rowCount(), 200);
    for (int r : {0, 63, 64, 199}) EXPECT_EQ(tableRow(model, r), bookRow(advisorBook(), std::size_t(r))) << r;
}

TEST_F(Debriefing, RegistroHeadsEveryColumnInWordsWithTheValuesNameBeside)
{
    confirm();
    DayLogWindow& log = board->debrief().openLog();
    const QAbstractItemModel& model = *log.table().model();
    // Turns a value's name into its column number. An unknown name is recorded as a failure and
    // gives column 0, so the other cases still run.
    const auto column = [](std::string_view name) {
        for (std::size_t c = 0; c < dayBookColumnCount; ++c)
            if (dayBookColumns()[c] == name) return int(c);
        ADD_FAILURE() << "no column " << name;
        return 0;
    };
    // The board's caption and node, on two lines in the table.
    const std::vector<std::pair<std::string_view, QString>> cases = {
        {"inv_N1", QStringLiteral("Merce in viaggio - Negozio 1")},
        {"gg_Mb", QStringLiteral("Giorni all'arrivo - Magazzino B")},
        {"Pos_Ma", QStringLiteral("Posseduto - Magazzino A")},
        {"Ven_F", QStringLiteral("Pezzi forniti - Fabbrica")},
        {"Ven_N2", QStringLiteral("Venduto (domanda del giorno) - Negozio 2")},
        {"Ric_TN", QStringLiteral("Ricavo - Totali")},
        {"mag_N3", QStringLiteral("Magazzino scelto - Negozio 3")},
        {"Qm_Ma", QStringLiteral("Lotto economico Om - Magazzino A")},
        {"Qm_N1_Mb", QStringLiteral("Lotto economico Ob (da B) - Negozio 1")},
        {"persi_N4", QStringLiteral("Vendite mancate nel giorno - Negozio 4")},
        {"persi_in_viaggio_N1", QStringLiteral("Persi in viaggio nel giorno - Negozio 1")},
        {"persi_in_viaggio_Mb", QStringLiteral("Persi in viaggio nel giorno - Magazzino B")},
        {"fornitore_N2", QStringLiteral("Magazzino che ha spedito - Negozio 2")},
        {"Profitto", QStringLiteral("Profitto")},
    };
    for (const auto& [name, heading] : cases) {
        const int c = column(name);
        // The table shows the caption and the node on two lines, while the tooltip keeps them on
        // one and adds the value's name, as in "Merce in viaggio - Negozio 1 (inv_N1)".
        QString twoLines = heading;
        twoLines.replace(QStringLiteral(" - "), QStringLiteral("\n"));
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), twoLines) << name;
        EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(),
                  heading + QStringLiteral(" (%1)").arg(QString::fromUtf8(name.data(), qsizetype(name.size()))));
    }
    // No two columns alike, and every heading whole in its column.
    QSet<QString> seen;
    const QHeaderView& header = *log.table().horizontalHeader();
    const QFontMetrics metrics(header.font());
    for (int c = 0; c < model.columnCount(); ++c) {
        const QString heading = model.headerData(c, Qt::Horizontal).toString();
        EXPECT_FALSE(seen.contains(heading)) << heading.toStdString();
        seen.insert(heading);
        // The lines of a heading are measured one by one, as the widest of them decides how much
        // room the column needs.
        for (const QString& part : heading.split(QLatin1Char('\n')))
            EXPECT_GT(header.sectionSize(c), metrics.horizontalAdvance(part)) << part.toStdString();
    }
}

TEST_F(Debriefing, SummaryBesideTheTableSetsThePlayerBesideTheAdvisor)
{
    startRun(60);
    playDays(10);
    automaticPlay();
    DayLogWindow& log = board->debrief().openLog();
    // Each row is a figure and each column a run: 0 the player, 1 the advisor, 2 the difference
    // between them.
    auto* summary = log.findChild<QTableWidget*>(QStringLiteral("resoconto"));
    ASSERT_NE(summary, nullptr);
    // One row a figure, one column a run.
    const auto cell = [&](int figure, int run) { return summary->item(figure, run)->text(); };
    // The first figure is the profit: the last Profitto of each book, and their difference.
    EXPECT_EQ(cell(0, 0), QString::fromStdString(book().lastText(BoardKey::Profitto)));
    EXPECT_EQ(cell(0, 1), QString::fromStdString(advisorBook().lastText(BoardKey::Profitto)));
    EXPECT_FALSE(cell(0, 2).isEmpty());
    EXPECT_EQ(summary->verticalHeaderItem(8)->text(), QStringLiteral("Livello di servizio (%)"));
}

TEST_F(Debriefing, SortingOrdersTheDaysByAColumnAndKeepsNewDaysInOrder)
{
    startRun(100);
    playDays(30);
    DayLogWindow& log = board->debrief().openLog();
    QTableView& table = log.table();
    const QAbstractItemModel& model = *table.model();
    // A board key's number is used as the column number, so the table's columns must keep the
    // order of BoardKey.
    const int stockN1 = int(BoardKey::Pos_N1);
    table.sortByColumn(stockN1, Qt::DescendingOrder);
    // Checks each row against the one above it. The days come from the row headers, so if days 4
    // and 9 both end with 16 pieces, day 4 must stand first. A table of one row or none counts as
    // sorted.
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
    // The ten new days must be put in their places by stock and not added at the bottom, though
    // nobody sorts the table again.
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
    // The stopped day has a row of its own, the third, between the two good days before it and the
    // one after it.
    ASSERT_EQ(model.rowCount(), 4);
    const QString message = QStringLiteral("''tre'' is not a valid integer value.");
    const int lastColumn = model.columnCount() - 1;
    EXPECT_EQ(model.index(2, lastColumn).data().toString(), message);
    // Column 5 stands for an ordinary cell: the mark is not confined to the column that holds the
    // message. The next day has the same cell without it, so the mark does not spread.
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
    // The copy goes through the keyboard, so the window must be active and the table must have the
    // focus before the keys are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&log));
    table.setFocus();
    // A block of three days by the first three columns, which are the day, Ven_F and Pos_Ma.
    table.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(2, 2)), QItemSelectionModel::Select);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    // The headings come first, on one line each with the value's name, then the days. Each line
    // ends with a line break, the last one too.
    QString expected =
        QStringLiteral("Giorno (giorno)\tPezzi forniti - Fabbrica (Ven_F)\tPosseduto - Magazzino A (Pos_Ma)\n");
    for (std::size_t r = 0; r < 3; ++r) {
        const DayRow row = book().row(r);
        expected += QString::fromStdString(row.text(BoardKey::giorno) + '\t' + row.text(BoardKey::Ven_F) + '\t' +
                                           row.text(BoardKey::Pos_Ma) + '\n');
    }
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

}  // namespace
}  // namespace velisca::ui::test
