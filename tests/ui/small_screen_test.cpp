// SPDX-License-Identifier: GPL-3.0-or-later
// On a classroom projector's 1024 x 768 screen every window of the game fits the screen, frame
// and all, and every control in it can be reached: the board scrolled as it is when it does
// not fit, the run's windows at a size the screen holds. Run in a binary of its own, whose
// offscreen screen is that size.

#include <QAbstractButton>
#include <QScreen>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

#include "board_fixture.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/day_log_window.hpp"

namespace velisca::ui::test {
namespace {

using SmallScreen = BoardTest;

// The control can be brought into sight: scrolled to where it needs to be, inside what its
// window shows.
bool reachable(QWidget& control)
{
    QWidget* shown = control.window();
    for (QWidget* w = control.parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            // The whole control, as a player scrolls to it.
            const QPoint middle = control.mapTo(scroll->widget(), control.rect().center());
            scroll->ensureVisible(middle.x(), middle.y(), control.width() / 2 + 1, control.height() / 2 + 1);
            shown = scroll->viewport();
        }
    QCoreApplication::processEvents();
    const QRect at(control.mapTo(shown, QPoint(0, 0)), control.size());
    const QRect inWindow(control.mapTo(control.window(), QPoint(0, 0)), control.size());
    return control.isVisible() && shown->rect().contains(at) && control.window()->rect().contains(inWindow);
}

TEST_F(SmallScreen, EveryWindowFitsTheScreenWithEveryControlReachable)
{
    const QRect free = board->screen()->availableGeometry();
    ASSERT_EQ(free.size(), QSize(1024, 768));
    const auto fits = [&](QWidget& window) {
        EXPECT_TRUE(free.contains(window.frameGeometry()))
            << window.objectName().toStdString() << " " << window.frameGeometry().width() << " x "
            << window.frameGeometry().height() << " at " << window.frameGeometry().x() << ", "
            << window.frameGeometry().y();
    };
    fits(*board->window());
    fits(dati());
    for (const char* name : {"calcolo", "Profitto", "Mant_TN", "Qm_N4_Mb", "Pos_Ma"})
        EXPECT_TRUE(reachable(*onBoard(name))) << name;
    EXPECT_TRUE(reachable(*onScenario("conferma")));
    confirm();

    ChartWindow& charts = board->debrief().openCharts();
    DayLogWindow& log = board->debrief().openLog();
    board->actions().guida->trigger();
    QWidget* guide = board->findChild<QWidget*>(QStringLiteral("finestraGuida"));
    ASSERT_NE(guide, nullptr);
    QCoreApplication::processEvents();
    for (QWidget* window : {static_cast<QWidget*>(&charts), static_cast<QWidget*>(&log), guide}) fits(*window);
    EXPECT_TRUE(reachable(*charts.findChild<QAbstractButton*>(QStringLiteral("salvaImmagine"))));
    for (QWidget* view : charts.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^grafico[A-Za-z]+$"))))
        EXPECT_TRUE(reachable(*view)) << view->objectName().toStdString();
    EXPECT_TRUE(reachable(log.table()));
}

}  // namespace
}  // namespace velisca::ui::test
