// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic play lets the player's clicks through between two days and still plays its count.

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <set>

#include "board_fixture.hpp"

namespace velisca::ui::test {
namespace {

using AutomaticPlay = BoardTest;

TEST_F(AutomaticPlay, ClickOnNextDayDuringTheLoopIsPlayedBetweenTwoDays)
{
    type(onScenario("durata"), QStringLiteral("10"));
    switchTutorModeOn();
    confirm();
    QWidget* calcolo = onBoard("calcolo");
    int dayWhenClicked = -1;
    QTimer::singleShot(0, board.get(), [&] {
        dayWhenClicked = boardText("giorno").toInt();
        press(calcolo);
    });
    typeKey(calcolo, 'A');
    // The board was shown between days: the click came after the first day.
    EXPECT_EQ(dayWhenClicked, 1);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("10"));
    // Its last pass found the run over.
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral("Velisca|Simulazione Terminata")});
}

// Once the days stop, every control of the board holds the board's text, as after a single day.
TEST_F(AutomaticPlay, EveryControlHoldsTheBoardsTextOnceTheDaysStop)
{
    type(onScenario("durata"), QStringLiteral("30"));
    switchTutorModeOn();
    confirm();
    typeKey(onBoard("calcolo"), 'A');
    const Board& record = board->game().board;
    for (std::size_t i = 0; i < Board::size; ++i) {
        const std::string name(record.name(Board::key(i)));
        EXPECT_EQ(boardText(name.c_str()), QString::fromStdString(record.text(Board::key(i)))) << name;
    }
}

// Whatever reads the board between two days (a click, a test, a screen reader) reads the
// texts of the day just played.
TEST_F(AutomaticPlay, EveryControlHoldsTheBoardsTextBetweenTwoDays)
{
    type(onScenario("durata"), QStringLiteral("30"));
    switchTutorModeOn();
    confirm();
    const Board& record = board->game().board;
    std::set<QString> daysChecked;
    QStringList unlike;
    QTimer between;
    between.setInterval(0);
    QObject::connect(&between, &QTimer::timeout, board.get(), [&] {
        daysChecked.insert(boardText("giorno"));
        for (std::size_t i = 0; i < Board::size; ++i) {
            const std::string name(record.name(Board::key(i)));
            const QString expected = QString::fromStdString(record.text(Board::key(i)));
            if (boardText(name.c_str()) != expected)
                unlike << QStringLiteral("day %1: %2 shows %3, the board holds %4")
                              .arg(boardText("giorno"), QString::fromStdString(name), boardText(name.c_str()), expected);
        }
    });
    between.start();
    typeKey(onBoard("calcolo"), 'A');
    between.stop();
    EXPECT_GE(daysChecked.size(), 29u);
    EXPECT_TRUE(unlike.isEmpty()) << unlike.join(QLatin1Char('\n')).toStdString();
}

TEST_F(AutomaticPlay, NewGameDuringTheLoopHoldsTheDaysUntilTheScenarioWindowCloses)
{
    type(onScenario("durata"), QStringLiteral("10"));
    switchTutorModeOn();
    confirm();
    QString dayWhileOpen;
    QTimer::singleShot(0, board.get(), [&] { press(onBoard("Nuova")); });
    QTimer::singleShot(100, board.get(), [&] {
        dayWhileOpen = boardText("giorno");
        closeScenarioWindow();
    });
    typeKey(onBoard("calcolo"), 'a');
    EXPECT_EQ(dayWhileOpen, QStringLiteral("0"));
    // The new run goes on from day 0 for the nine days left of the count.
    EXPECT_EQ(boardText("giorno"), QStringLiteral("9"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(AutomaticPlay, VehiclesAreMovedEveryDay)
{
    type(onScenario("durata"), QStringLiteral("4"));
    switchTutorModeOn();
    confirm();
    type(onBoard("ordine_N2"), QStringLiteral("5"));
    std::vector<int> tops;
    QWidget* vehicle = onBoard("Veicolo_N2");
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { tops.push_back(boardPosition(vehicle).y()); });
    timer.start(0);
    typeKey(onBoard("calcolo"), 'a');
    timer.stop();
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.front(), 255 + 40);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("4"));
}

// Closing the board ends the game at once: automatic play stops at its next pause between days
// and shows nothing more, whatever it had left to play, inside another automatic play too.
TEST_F(AutomaticPlay, ClosingTheBoardStopsALongPlayAtOnce)
{
    type(onScenario("durata"), QStringLiteral("1000000"));
    switchTutorModeOn();
    confirm();
    QWidget* calcolo = onBoard("calcolo");
    QElapsedTimer sinceClose;
    int closedOnDay = -1;
    bool nestedStarted = false;
    // A timer is not run again while its own handler runs: the second play and the closing
    // have one timer each.
    QTimer nesting, closing;
    QObject::connect(&nesting, &QTimer::timeout, [&] {
        if (nestedStarted || boardText("giorno").toInt() < 5) return;
        nestedStarted = true;
        typeKey(calcolo, 'A');
    });
    QObject::connect(&closing, &QTimer::timeout, [&] {
        const int day = boardText("giorno").toInt();
        if (closedOnDay >= 0 || day < 20) return;
        closedOnDay = day;
        sinceClose.start();
        board->window()->close();
    });
    nesting.start(0);
    closing.start(0);
    typeKey(calcolo, 'A');
    nesting.stop();
    closing.stop();
    EXPECT_TRUE(nestedStarted);
    ASSERT_GE(closedOnDay, 20);
    EXPECT_LT(sinceClose.elapsed(), 1000);
    EXPECT_FALSE(board->isVisible());
    // Not a day more after the pause in which the board was closed.
    EXPECT_EQ(boardText("giorno").toInt(), closedOnDay);
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace velisca::ui::test
