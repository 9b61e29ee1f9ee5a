// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows open centred on the screen, and with their caption bar on the screen even when
// a large scale factor makes them taller or wider than it. The tests run at scale 1 and, in a
// binary of their own, at QT_SCALE_FACTOR=2 on the same 1280 x 1024 screen.

#include <QScreen>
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
    for (QWidget* window : {board->window(), static_cast<QWidget*>(&dati())}) {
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

}  // namespace
}  // namespace velisca::ui::test
