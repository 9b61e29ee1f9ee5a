// SPDX-License-Identifier: GPL-3.0-or-later
// Each vehicle and the four labels it carries move along its track by the share of the
// journey made, and stand at home when nothing travels.

#include <QLabel>

#include "board_fixture.hpp"
#include "model/errors.hpp"
#include "model/headless_host.hpp"
#include "ui/board/vehicle_lanes.hpp"

namespace velisca::ui::test {
namespace {

struct Movers {
    const char* vehicle;
    std::array<const char*, 4> labels;  // "Merce : ", quantity, "Giorni  :", days left
};
const Movers shop1{"Veicolo_N1", {"m1", "inv_N1", "g1", "gg_N1"}};
const Movers warehouseA{"Veicolo_Ma", {"ma", "inv_Ma", "ga", "gg_Ma"}};
const Movers warehouseB{"Veicolo_Mb", {"mb", "inv_Mb", "gb", "gg_Mb"}};

class Vehicles : public BoardTest {
protected:
    std::array<QPoint, 5> where(const Movers& m) const
    {
        std::array<QPoint, 5> at{boardPosition(onBoard(m.vehicle))};
        for (std::size_t i = 0; i < 4; ++i) at[i + 1] = boardPosition(onBoard(m.labels[i]));
        return at;
    }

    // Every mover stands at its home moved by (dx, dy).
    void expectMovedBy(const Movers& m, const std::array<QPoint, 5>& home, QPoint by, int day) const
    {
        const std::array<QPoint, 5> now = where(m);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(now[i], home[i] + by) << m.vehicle << " mover " << i << " day " << day;
    }
};

// The command-line player, the tests and the benchmarks move their vehicles along tracks as long
// as the ones the board draws.
TEST_F(Vehicles, TracksAreDrawnAsLongAsAHostWithoutWindowsMeasuresThem)
{
    const HeadlessHost headless;
    EXPECT_EQ(onBoard("barra_N")->height(), headless.trackLength(Track::shops));
    EXPECT_EQ(onBoard("barra_Ma")->width(), headless.trackLength(Track::Ma));
    EXPECT_EQ(onBoard("barra_Mb")->width(), headless.trackLength(Track::Mb));
}

TEST_F(Vehicles, ShopVehicleOnAFiveDayLinkStandsAtFortyPixelsADayThenHome)
{
    confirm();
    const auto home = where(shop1);
    EXPECT_EQ(home[0], QPoint(72, 255));
    type(onBoard("ordine_N1"), QStringLiteral("10"));
    const std::array<int, 5> offsets = {40, 80, 120, 160, 0};
    for (int day = 0; day < 5; ++day) {
        nextDay();
        expectMovedBy(shop1, home, QPoint(0, offsets[day]), day + 1);
    }
    EXPECT_EQ(boardText("Pos_N1"), QStringLiteral("10"));
}

TEST_F(Vehicles, WarehouseVehiclesMoveAwayFromTheFactory)
{
    confirm();
    const auto homeA = where(warehouseA);
    const auto homeB = where(warehouseB);
    type(onBoard("ordine_Ma"), QStringLiteral("50"));
    type(onBoard("ordine_Mb"), QStringLiteral("50"));
    const std::array<int, 3> offsetsA = {21, 43, 64};
    const std::array<int, 3> offsetsB = {13, 26, 39};
    for (int day = 0; day < 3; ++day) {
        nextDay();
        expectMovedBy(warehouseA, homeA, QPoint(-offsetsA[day], 0), day + 1);
        expectMovedBy(warehouseB, homeB, QPoint(offsetsB[day], 0), day + 1);
    }
}

// A long quantity in transit is shown whole while it travels: nothing that carries the label
// cuts it off.
TEST_F(Vehicles, ALongQuantityInTransitIsShownWhole)
{
    confirm();
    type(onBoard("ordine_Ma"), QStringLiteral("0000000000000000000050"));
    nextDay();
    const auto* quantity = static_cast<const QLabel*>(onBoard("inv_Ma"));
    ASSERT_EQ(quantity->text(), QStringLiteral("0000000000000000000050"));
    EXPECT_GE(quantity->width(), quantity->fontMetrics().horizontalAdvance(quantity->text()));
    for (const QWidget* carrier = quantity->parentWidget(); carrier && carrier != board.get();
         carrier = carrier->parentWidget()) {
        const QRect shown = QRect(quantity->mapTo(carrier, QPoint(0, 0)), quantity->size());
        EXPECT_TRUE(carrier->rect().contains(shown)) << carrier->metaObject()->className();
    }
}

TEST_F(Vehicles, ShopVehicleFollowsTheLinkItsPickerNamesNow)
{
    confirm();
    const auto home = where(shop1);
    type(onBoard("ordine_N1"), QStringLiteral("10"));
    nextDay();  // 4 days left of 5 from A
    struct Case {
        const char* picker;
        int offset;
    };
    const std::vector<Case> days = {
        {"B", 125},  // 3 days left, read against B's 8 days: 201 / 8 x 5
        {"C", 0},    // no warehouse named: home
        {"A", 160},  // 1 day left of 5
        {"A", 0},    // arrived
    };
    for (std::size_t d = 0; d < days.size(); ++d) {
        type(onBoard("mag_N1"), QString::fromLatin1(days[d].picker));
        nextDay();
        expectMovedBy(shop1, home, QPoint(0, days[d].offset), int(d) + 2);
    }
}

// With a lead time now shorter than the days left, the vehicle stands above its home, over the
// divider; it is drawn whole there, and goes back under the shops' controls when it comes down.
TEST_F(Vehicles, ShopVehicleAboveItsHomeIsDrawnWhole)
{
    confirm();
    const auto home = where(shop1);
    type(onBoard("mag_N1"), QStringLiteral("B"));
    type(onBoard("ordine_N1"), QStringLiteral("10"));
    nextDay();  // 7 days left of 8 from B
    type(onBoard("mag_N1"), QStringLiteral("A"));
    nextDay();  // 6 days left, read against A's 5 days: 201 / 5 x (5 - 6)
    expectMovedBy(shop1, home, QPoint(0, -40), 2);
    for (const char* name : {"Veicolo_N1", "m1", "inv_N1", "g1", "gg_N1"}) {
        const QWidget* mover = onBoard(name);
        EXPECT_EQ(mover->visibleRegion(), QRegion(mover->rect())) << name;
    }
    EXPECT_LT(boardPosition(onBoard("Veicolo_N1")).y(), boardPosition(onBoard("divisore")).y());
    // The buttons stay over it.
    QWidget* unit = onBoard("Veicolo_N1")->parentWidget();
    EXPECT_EQ(board->childAt(boardPosition(onBoard("calcolo")) + QPoint(1, 1)), onBoard("calcolo"));
    nextDay();  // 5 days left: at home
    expectMovedBy(shop1, home, QPoint(0, 0), 3);
    EXPECT_NE(unit->parentWidget(), board.get());
}

// A board with only the movers and tracks, to place a vehicle where no layout reaches.
TEST(VehicleLanes, PositionBeyondTheCoordinatesStopsWithIntegerOverflowAndNothingMoves)
{
    QWidget board;
    for (const char* name : {"barra_N", "barra_Ma", "barra_Mb"})
        (new QWidget(&board))->setObjectName(QString::fromLatin1(name));
    std::vector<QWidget*> warehouseAMovers;
    for (const char* node : {"N1", "N2", "N3", "N4", "Ma", "Mb"}) {
        const QString n = QString::fromLatin1(node);
        const std::string k = n.startsWith(QLatin1Char('N')) ? n.mid(1).toStdString() : n.mid(1).toLower().toStdString();
        for (const QString& name : {QStringLiteral("Veicolo_") + n,
                                    QStringLiteral("m%1").arg(QString::fromStdString(k)), QStringLiteral("inv_") + n,
                                    QStringLiteral("g%1").arg(QString::fromStdString(k)), QStringLiteral("gg_") + n}) {
            auto* mover = new QWidget(&board);
            mover->setObjectName(name);
            mover->setGeometry(300, 30, 50, 50);
            if (n == QLatin1String("Ma")) warehouseAMovers.push_back(mover);
        }
    }
    VehicleLanes lanes(board);
    const auto onBoardAt = [&](const QWidget* mover) { return mover->mapTo(&board, QPoint(0, 0)); };
    struct Case {
        Node node;
        int offset;
    };
    for (const Case& c : {Case{Node::Ma, INT32_MIN}, Case{Node::Ma, -(INT32_MAX - 320)},
                          Case{Node::Mb, INT32_MAX - 320}, Case{Node::N1, INT32_MAX - 10}}) {
        try {
            lanes.place(c.node, c.offset);
            ADD_FAILURE() << "no error for offset " << c.offset;
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), "Integer overflow");
        }
        for (QWidget* mover : warehouseAMovers) EXPECT_EQ(onBoardAt(mover), QPoint(300, 30));
    }
    lanes.place(Node::Ma, -(INT32_MAX - 400));
    EXPECT_EQ(onBoardAt(warehouseAMovers[0]).x(), INT32_MAX - 100);
}

}  // namespace
}  // namespace velisca::ui::test
