// Automatic play lets the player's clicks through between two days and still plays its count.

#include <QTimer>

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

}  // namespace
}  // namespace velisca::ui::test
