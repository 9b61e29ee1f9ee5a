// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows open centred on the screen, and with their caption bar on the screen even when
// a large scale factor makes them taller or wider than it; a board larger than the screen is
// scrolled in a window that fits the screen, its caption bar at the top. The tests run at scale
// 1 and, in a binary of their own, at QT_SCALE_FACTOR=2 on the same 1280 x 1024 screen.

#include <QAction>
#include <QCoreApplication>
#include <QScreen>
#include <QScrollArea>
#include <algorithm>

#include "board_fixture.hpp"

namespace velisca::ui::test {
namespace {

using ScreenPlacement = BoardTest;

// Where a window of that frame size stands: centred, then no further left or up than the
// available area.
QPoint expectedTopLeft(const QRect& free, QSize frame)
{
    const QPoint centred = free.center() - QRect(QPoint(0, 0), frame).center();
    return {std::max(centred.x(), free.left()), std::max(centred.y(), free.top())};
}

TEST_F(ScreenPlacement, BothWindowsAreCentredWithTheirCaptionBarOnTheScreen)
{
    const QRect free = board->screen()->availableGeometry();
    const bool boardFits = board->width() <= free.width() && board->height() <= free.height();
    auto* scrolled = board->window()->findChild<QScrollArea*>(QStringLiteral("scorrimentoTabellone"));
    EXPECT_EQ(scrolled != nullptr, !boardFits);
    if (scrolled) {
        EXPECT_EQ(scrolled->widget(), board.get());
        const QRect frame = board->window()->frameGeometry();
        EXPECT_TRUE(free.contains(frame)) << "frame " << frame.width() << " x " << frame.height();
        EXPECT_EQ(frame.top(), free.top());
    }
    for (QWidget* window : {scrolled ? nullptr : board->window(), static_cast<QWidget*>(&dati())}) {
        if (!window) continue;
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(free.contains(frame.topLeft())) << window->objectName().toStdString();
        EXPECT_EQ(frame.topLeft(), expectedTopLeft(free, frame.size())) << window->objectName().toStdString();
    }
    // Opened again, the scenario window is placed again.
    closeScenarioWindow();
    dati().move(free.topLeft() - QPoint(300, 300));
    press(onBoard("VediDati"));
    EXPECT_EQ(dati().frameGeometry().topLeft(), expectedTopLeft(free, dati().frameGeometry().size()));
}

TEST_F(ScreenPlacement, TheGamesOtherWindowsOpenBesideTheBoardWhereThereIsRoom)
{
    const QRect free = board->screen()->availableGeometry();
    QWidget* frame = board->window();
    closeScenarioWindow();
    frame->move(free.topLeft());
    QCoreApplication::processEvents();
    const QRect boardFrame = frame->frameGeometry();
    board->actions().guida->trigger();
    auto* guide = board->findChild<QWidget*>(QStringLiteral("finestraGuida"));
    ASSERT_NE(guide, nullptr);
    const QRect opened = guide->frameGeometry();
    EXPECT_TRUE(free.contains(opened)) << opened.x() << ", " << opened.y() << " " << opened.width() << " x "
                                       << opened.height();
    if (free.right() - boardFrame.right() >= guide->minimumSizeHint().width()) {
        EXPECT_FALSE(opened.intersects(boardFrame)) << "beside the board, not over it";
        EXPECT_EQ(opened.left(), boardFrame.right() + 1);
        EXPECT_EQ(opened.top(), boardFrame.top());
    }
}

}  // namespace
}  // namespace velisca::ui::test
