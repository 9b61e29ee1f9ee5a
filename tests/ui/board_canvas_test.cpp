// SPDX-License-Identifier: GPL-3.0-or-later
// The board paints the controls that change with the days itself. What reaches the screen, day
// after day, must be what a fresh painting of the board shows, and that must be what Qt paints
// when it paints every control itself.

#include <QScreen>
#include <QTest>
#include <algorithm>

#include "board_fixture.hpp"
#include "ui/widgets/board_canvas.hpp"
#include "ui/widgets/figure_box.hpp"

namespace velisca::ui::test {
namespace {

QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// The pixels where two pictures of the board differ, and the first of them.
struct Difference {
    int pixels = 0;
    QPoint first;
};

Difference difference(const QImage& a, const QImage& b)
{
    Difference d;
    if (a.size() != b.size()) return {a.width() * a.height(), {}};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && d.pixels++ == 0) d.first = QPoint(x, y);
    return d;
}

class Canvas : public BoardTest {
protected:
    QWidget& frame() { return board->frame(); }

    // What the screen shows now, after the repaints that are due.
    QImage onScreen()
    {
        QCoreApplication::processEvents();
        return argb(frame().screen()->grabWindow(frame().winId()).toImage());
    }
    QImage paintedAfresh() { return argb(frame().grab().toImage()); }
    QImage paintedByQtAlone()
    {
        board->canvas().setQuieting(false);
        QImage image = paintedAfresh();
        board->canvas().setQuieting(true);
        return image;
    }

    bool quiet(const char* name)
    {
        const std::vector<QWidget*> controls = board->canvas().quietControls();
        return std::find(controls.begin(), controls.end(), onBoard(name)) != controls.end();
    }

    void expectAlike(const std::string& when)
    {
        const QImage screen = onScreen();
        const QImage afresh = paintedAfresh();
        const Difference stale = difference(screen, afresh);
        EXPECT_EQ(stale.pixels, 0) << when << ": the screen is not repainted at " << stale.first.x() << ","
                                   << stale.first.y();
        const Difference unlike = difference(afresh, paintedByQtAlone());
        EXPECT_EQ(unlike.pixels, 0) << when << ": the canvas paints otherwise than Qt at " << unlike.first.x() << ","
                                    << unlike.first.y();
    }
};

// Days with goods on every road: the vehicles move, the figures change, vehicles come home, and
// a shop's vehicle leaves the shops' region for the board above it and comes back.
TEST_F(Canvas, TheScreenShowsWhatQtWouldPaintDayAfterDay)
{
    switchTutorModeOn();
    confirm();
    expectAlike("confirmed");
    bool leftItsRegion = false;
    for (int day = 1; day <= 36; ++day) {
        if (day <= 12 && day % 4 == 1) {
            type(onBoard("ordine_Ma"), QStringLiteral("60"));
            type(onBoard("ordine_Mb"), QStringLiteral("45"));
            for (const char* shop : {"ordine_N1", "ordine_N2", "ordine_N3", "ordine_N4"})
                type(onBoard(shop), QStringLiteral("7"));
        } else if (day > 12) {
            typeKey(onBoard("calcolo"), 'S');  // the advisor's orders
        }
        nextDay();
        for (const char* vehicle : {"Veicolo_N1", "Veicolo_N2", "Veicolo_N3", "Veicolo_N4"})
            leftItsRegion = leftItsRegion || onBoard(vehicle)->parentWidget()->parentWidget() == board.get();
        expectAlike("day " + std::to_string(day));
    }
    EXPECT_TRUE(leftItsRegion);
}

// The controls the player works with are Qt's; a figure box is Qt's while it has the focus, with
// its frame and selection, and the canvas's again once the focus leaves it.
TEST_F(Canvas, PaintsTheFiguresAndVehiclesAndHandsAFocusedBoxBackToQt)
{
    confirm();
    nextDay();
    for (const char* name :
         {"Pos_N1", "Mant_Ma", "Ric_TN", "Profitto", "giorno", "Veicolo_N1", "m1", "inv_N1", "Image3"})
        EXPECT_TRUE(quiet(name)) << name;
    for (const char* name : {"ordine_N1", "mag_N1", "calcolo"}) EXPECT_FALSE(quiet(name)) << name;

    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QWidget* box = onBoard("Ven_TN");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    expectAlike("a figure box with the focus and a selection");
    EXPECT_FALSE(quiet("Ven_TN"));

    QTest::mouseClick(onBoard("ordine_N2"), Qt::LeftButton);
    expectAlike("the focus gone to an order box");
    EXPECT_TRUE(quiet("Ven_TN"));
}

}  // namespace
}  // namespace velisca::ui::test
