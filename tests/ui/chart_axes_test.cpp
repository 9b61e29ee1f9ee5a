// SPDX-License-Identifier: GPL-3.0-or-later
// "Andamento" as the player reads it: every axis of every chart keeps its title and its figures
// beside the plot after automatic play, zooming, panning, resizing, minimising and restoring; and
// the window comes back, raised and active, with "Visualizza › Andamento" or Ctrl+G.

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLocale>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>
#include <functional>

#include "board_fixture.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/day_log_window.hpp"

namespace velisca::ui::test {
namespace {

// What a player reads along one axis: its title and its figures, the texts shown beside the plot.
struct AxisReading {
    // The last text beside the axis that isn't a number; empty if there is none.
    QString title;
    QStringList figures;
};

// Where an axis stands relative to the plot; it chooses the region that readAxis searches.
enum class Side { bottom, left, right };

// Reads the text items drawn in the scene, not the axis object's properties, so a title or figure
// that is hidden, cut off or out of place counts as missing.
AxisReading readAxis(QChartView& view, Side side)
{
    QChart* chart = view.chart();
    const QRectF plot = chart->plotArea();
    // The part of the scene now in view, in scene coordinates like the plot area and the texts'
    // rectangles, so they can be compared directly.
    const QRectF shown = view.mapToScene(view.viewport()->rect()).boundingRect();
    AxisReading reading;
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    for (QGraphicsItem* item : view.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        // An item with zero opacity still reports itself as visible, so opacity is tested apart.
        if (!text || !text->isVisible() || text->opacity() == 0) continue;
        const QString words = text->toPlainText();
        const QRectF at = text->sceneBoundingRect();
        // The whole rectangle must be in view: a text cut by the window's edge isn't readable.
        if (words.isEmpty() || at.isEmpty() || !shown.contains(at)) continue;
        const QPointF middle = at.center();
        const bool beside = [&] {
            switch (side) {
            case Side::bottom:
                // A figure at the end of the axis may have its middle slightly past the plot,
                // hence the margin: with a plot from 100 to 700, middles from 80 to 720 count.
                return middle.y() > plot.bottom() && middle.x() >= plot.left() - 20 && middle.x() <= plot.right() + 20;
            case Side::left:
                return middle.x() < plot.left() && middle.y() >= plot.top() - 10 && middle.y() <= plot.bottom() + 10;
            case Side::right:
                return middle.x() > plot.right() && middle.y() >= plot.top() - 10 && middle.y() <= plot.bottom() + 10;
            }
            return false;
        }();
        if (!beside) continue;
        bool figure = false;
        // Figures are read the Italian way: "0,5" is a half and "1.500" is fifteen hundred. Text
        // that doesn't parse is taken for the title.
        italian.toDouble(words, &figure);
        if (figure)
            reading.figures << words;
        else
            reading.title = words;
    }
    return reading;
}

// Adds to the board the gestures a player makes on the charts, and the check that is repeated
// after them.
class ChartAxes : public BoardTest {
protected:
    // Sets the length and tutor mode before confirming, since both go through the scenario
    // window's controls. The charts are opened before 'A' is typed, so they are already there
    // while the days are played.
    ChartWindow& playedCharts(int days)
    {
        type(onScenario("durata"), QString::number(days));
        switchTutorModeOn();
        confirm();
        ChartWindow& window = board->debrief().openCharts();
        typeKey(onBoard("calcolo"), 'A');
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.charts().days() == std::size_t(days); }, 3000));
        settle();
        return window;
    }
    // Runs the event loop for a moment, so that pending layout and drawing are done before
    // positions are read from the scene.
    static void settle()
    {
        QTest::qWait(60);
        QCoreApplication::processEvents();
    }
    // Sends separate events of 120 units, one notch of a common wheel each, at the middle of the
    // plot. They go to the viewport, where a scrolling view receives its mouse input.
    static void wheel(QChartView& view, int clicks)
    {
        const QPointF at = view.chart()->plotArea().center();
        for (int i = 0; i < clicks; ++i) {
            QWheelEvent event(at, view.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view.viewport(), &event);
        }
    }
    // Drags at mid height from 30% to 60% of the plot's width: with the plot starting at 100 and
    // 600 wide, from 280 to 460.
    static void dragAcross(QChartView& view)
    {
        const QRectF plot = view.chart()->plotArea();
        const QPoint from(int(plot.left() + plot.width() * 0.3), int(plot.center().y()));
        const QPoint to(int(plot.left() + plot.width() * 0.6), int(plot.center().y()));
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view.viewport(), to);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    }
    // Every axis of every chart: its title and at least three figures, where the player looks.
    static void expectEveryAxisReadable(ChartWindow& window, const char* after)
    {
        for (QChartView* view : window.findChildren<QChartView*>()) {
            QChart* chart = view->chart();
            std::vector<std::pair<QValueAxis*, Side>> axes;
            for (QAbstractAxis* axis : chart->axes()) {
                const Qt::Alignment at = axis->alignment();
                // Whatever is neither at the bottom nor at the left is looked for at the right.
                axes.emplace_back(qobject_cast<QValueAxis*>(axis), at == Qt::AlignBottom ? Side::bottom
                                                                   : at == Qt::AlignLeft ? Side::left
                                                                                         : Side::right);
            }
            for (const auto& [axis, side] : axes) {
                const AxisReading reading = readAxis(*view, side);
                const std::string where =
                    view->objectName().toStdString() + ", " + axis->titleText().toStdString() + ", " + after;
                // The message names chart, axis and last action, because the same check runs many
                // times in one test.
                EXPECT_EQ(reading.title, axis->titleText()) << where;
                EXPECT_GE(reading.figures.size(), 3)
                    << where << ": " << reading.figures.join(QLatin1Char(' ')).toStdString();
            }
        }
    }
};

// With no day recorded there is no data to set a range, yet the axes must already show titles and
// figures.
TEST_F(ChartAxes, AFreshWindowBeforeAnyDayReadsItsAxes)
{
    confirm();
    ChartWindow& window = board->debrief().openCharts();
    settle();
    expectEveryAxisReadable(window, "before the first day");
}

TEST_F(ChartAxes, EveryAxisKeepsItsTitleAndFiguresThroughWhatThePlayerDoes)
{
    ChartWindow& window = playedCharts(200);
    expectEveryAxisReadable(window, "after automatic play");

    auto* stocks = window.findChild<QChartView*>(QStringLiteral("graficoScorteNegozi"));
    auto* profit = window.findChild<QChartView*>(QStringLiteral("graficoProfitto"));
    ASSERT_TRUE(stocks && profit);
    // The steps build on one another: each starts from the view the one before it left, so their
    // order is part of the test.
    const struct {
        const char* what;
        std::function<void()> doIt;
    } steps[] = {
        {"two wheel clicks", [&] { wheel(*stocks, 2); }},
        {"a drag across the days", [&] { dragAcross(*profit); }},
        {"the arrow keys",
         [&] {
             QTest::keyClick(stocks, Qt::Key_Left);
             QTest::keyClick(stocks, Qt::Key_Right);
             QTest::keyClick(stocks, Qt::Key_Right);
         }},
        {"Home",
         [&] {
             QTest::keyClick(stocks, Qt::Key_Home);
             QTest::keyClick(profit, Qt::Key_Home);
         }},
        {"a smaller window", [&] { window.resize(1000, 700); }},
        {"minimised and restored",
         [&] {
             // Events run between the two calls, so the window is handled as minimised before it
             // is restored.
             window.showMinimized();
             settle();
             window.showNormal();
         }},
    };
    for (const auto& step : steps) {
        step.doIt();
        settle();
        expectEveryAxisReadable(window, step.what);
    }
    // Holds at the end because the steps after "Home" only change the window.
    EXPECT_FALSE(stocks->chart()->isZoomed()) << "Home shows the whole run";
}

TEST_F(ChartAxes, ZoomedIntoTheChartsGoOnFollowingTheDaysWithTheirAxes)
{
    ChartWindow& window = playedCharts(60);
    auto* stocks = window.findChild<QChartView*>(QStringLiteral("graficoScorteMagazzini"));
    dragAcross(*stocks);
    settle();
    // Without a zoom actually in force, the rest of the test would prove nothing about zoomed
    // charts.
    ASSERT_TRUE(stocks->chart()->isZoomed());
    // The new run has four days where the old one had sixty, so the zoomed charts must cope with
    // far fewer days.
    press(onBoard("Nuova"));
    confirm();
    for (int day = 0; day < 4; ++day) nextDay();
    settle();
    expectEveryAxisReadable(window, "a new run, zoomed into");
}

TEST_F(ChartAxes, AndamentoComesBackRaisedAndActiveFromMinimisedOrClosed)
{
    confirm();
    ChartWindow& window = board->debrief().openCharts();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Asks for the window in the given way, then waits until it is shown, not minimised and
    // active. It doesn't stop at a failure, so the other ways are still tried.
    const auto comesBack = [&](const char* how, const std::function<void()>& ask) {
        ask();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isVisible() && !window.isMinimized(); }, 2000)) << how;
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << how;
    };
    QWidget* frame = board->window();
    // Makes the board active first, so that the charts' becoming active afterwards is due to the
    // request. The fatal assertion leaves only this lambda, not the test.
    const auto boardActive = [&] {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    };
    window.showMinimized();
    boardActive();
    comesBack("Ctrl+G on the board, minimised", [&] { QTest::keyClick(frame, Qt::Key_G, Qt::ControlModifier); });
    window.showMinimized();
    boardActive();
    comesBack("the menu item, minimised", [&] { board->actions().andamento->trigger(); });
    // The same window object is read after closing, so it must outlive the close.
    window.close();
    boardActive();
    comesBack("Ctrl+G on the board, closed", [&] { QTest::keyClick(frame, Qt::Key_G, Qt::ControlModifier); });
}

// A chain in which each window is opened by a key pressed in the one before: charts, log, guide,
// then back to the charts. The assertions are fatal where the next step needs the window.
TEST_F(ChartAxes, TheGamesWindowKeysWorkFromEveryWindow)
{
    confirm();
    QWidget* charts = &board->debrief().openCharts();
    ASSERT_TRUE(QTest::qWaitForWindowActive(charts));
    QTest::keyClick(charts, Qt::Key_R, Qt::ControlModifier);
    ASSERT_NE(board->debrief().log(), nullptr) << "Ctrl+R from Andamento";
    QWidget* log = board->debrief().log();
    ASSERT_TRUE(QTest::qWaitForWindowActive(log));
    QTest::keyClick(log, Qt::Key_F1);
    QWidget* guide = board->findChild<QWidget*>(QStringLiteral("finestraGuida"));
    ASSERT_NE(guide, nullptr) << "F1 from Registro";
    ASSERT_TRUE(QTest::qWaitForWindowActive(guide));
    // Minimised so that Ctrl+G has a visible effect to wait for.
    charts->showMinimized();
    QTest::keyClick(guide, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !charts->isMinimized(); }, 2000)) << "Ctrl+G from the guide";
    EXPECT_TRUE(QTest::qWaitForWindowActive(charts));
}

}  // namespace
}  // namespace velisca::ui::test
