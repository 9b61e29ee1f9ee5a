// SPDX-License-Identifier: GPL-3.0-or-later
// Where the vehicles stand, and vehicles at home for lead times of 0 or less.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/day_step.hpp"
#include "model/vehicle_offsets.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

// Stands in the same namespace as the case types below, because GoogleTest finds PrintTo through
// the namespace of the type it prints.
VELISCA_PRINT_CASES_BY_NAME

using testing::errorOf;
using testing::GameFixture;
using enum BoardKey;

// The main board's track along which the shop vehicles travel.
constexpr int shopTrack = boardTrackLength(Track::shops);

// A whole trip of one vehicle. The lead time here only drives the loop of the test; the offset is
// computed from the scenario's own, so the two must agree.
struct OffsetTable {
    const char* name;
    Node node;
    std::string picker;  // for a shop
    int track;
    int leadTime;
    std::vector<int> offsets;  // from the day of dispatch to the day before arrival
};

// The fixture is already a GoogleTest test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LayoutTable : public GameFixture, public ::testing::WithParamInterface<OffsetTable> {};

TEST_P(LayoutTable, GivesTheOffsetsOfEveryDayInTransit)
{
    const OffsetTable& c = GetParam();
    const NodeValues& v = nodeValues(c.node);
    // Only shops have a picker, and the shop rows all use N1, so setting mag_N1 is enough. A row
    // for another shop would need its own picker set here.
    if (c.node != Node::Ma && c.node != Node::Mb) set(BoardKey::mag_N1, c.picker);
    set(v.inv, "10");
    // With pieces in transit, the vehicle is away from home and the days left decide its place.
    std::vector<int> offsets;
    // Counts down from the day of dispatch, so a lead time of 5 gives 4, 3, 2, 1 and four offsets.
    // Each is the share of the trip done: with 4 days of 5 left, one fifth of the track.
    for (int daysLeft = c.leadTime - 1; daysLeft >= 1; --daysLeft) {
        set(v.gg, std::to_string(daysLeft));
        offsets.push_back(vehicleOffset(scenario(), board(), c.node, c.track));
    }
    EXPECT_EQ(offsets, c.offsets);
}

// The steps of Ma alternate between 21 and 22 because each offset is worked out from the whole
// track. Adding up a rounded step of 21 would give 273 on the last day, not 281.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, LayoutTable,
    ::testing::Values(OffsetTable{"ShopFiveDays", Node::N1, "A", shopTrack, 5, {40, 80, 120, 160}},
                      OffsetTable{"ShopEightDays", Node::N1, "B", shopTrack, 8, {25, 50, 75, 100, 125, 150, 175}},
                      OffsetTable{"WarehouseAFourteenDays",
                                  Node::Ma,
                                  "",
                                  boardTrackLength(Track::Ma),
                                  14,
                                  {21, 43, 64, 86, 108, 129, 151, 173, 194, 216, 238, 259, 281}},
                      OffsetTable{
                          "WarehouseBTwentyDays",
                          Node::Mb,
                          "",
                          boardTrackLength(Track::Mb),
                          20,
                          {13, 26, 39, 52, 65, 78, 91, 104, 117, 130, 143, 156, 169, 182, 195, 208, 221, 234, 247}}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts to set before one offset is asked for. What a row does not list keeps its default, such as
// the lead times of most rows.
struct OffsetCase {
    const char* name;
    Node node;
    std::vector<std::pair<BoardKey, std::string>> boardTexts;
    std::vector<std::pair<ScenarioKey, std::string>> scenarioTexts;
    int offset;
};

class Offset : public GameFixture, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(Offset, FollowsThePlacingRule)
{
    for (const auto& [k, t] : GetParam().boardTexts) set(k, t);
    for (const auto& [k, t] : GetParam().scenarioTexts) set(k, t);
    const int track = boardTrackLength(trackOf(GetParam().node));
    EXPECT_EQ(vehicleOffset(scenario(), board(), GetParam().node, track), GetParam().offset);
}

// With 2 days left, a lead time of 5 puts the vehicle at three fifths of the track, 120, and one
// of 8 at six eighths, 150. Seven days left of 5 give minus two fifths, -80: the offset is not cut
// off at 0. A lead time of 0 must be caught before it is used as a divisor. The last row shows
// that the pieces in transit are looked at first, as the unreadable lead time raises no error.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, Offset,
    ::testing::Values(
        OffsetCase{"NothingInTransitStandsHomeWhateverTheDays", Node::N2, {{inv_N2, "0"}, {gg_N2, "3"}}, {}, 0},
        OffsetCase{"LessThanOnePieceStandsHome", Node::N3, {{inv_N3, "-4"}, {gg_N3, "2"}}, {}, 0},
        OffsetCase{"NothingInTransitToAWarehouse", Node::Ma, {{inv_Ma, "0"}, {gg_Ma, "5"}}, {}, 0},
        OffsetCase{"LowerCasePickers", Node::N4, {{inv_N4, "3"}, {gg_N4, "2"}, {mag_N4, "b"}}, {}, 150},
        OffsetCase{"LowerCaseA", Node::N4, {{inv_N4, "3"}, {gg_N4, "2"}, {mag_N4, "a"}}, {}, 120},
        OffsetCase{"APickerNamingNoWarehouseStandsHome", Node::N1, {{inv_N1, "3"}, {gg_N1, "2"}, {mag_N1, "C"}}, {}, 0},
        // The lead time is that of the link the picker names now.
        OffsetCase{"PickerChangedFromBToA", Node::N1, {{inv_N1, "3"}, {gg_N1, "2"}, {mag_N1, "A"}}, {}, 120},
        OffsetCase{"PickerChangedFromAToB", Node::N1, {{inv_N1, "3"}, {gg_N1, "2"}, {mag_N1, "B"}}, {}, 150},
        OffsetCase{
            "MoreDaysLeftThanTheLeadTimeStandsAboveHome", Node::N1, {{inv_N1, "3"}, {gg_N1, "7"}, {mag_N1, "A"}}, {}, -80},
        OffsetCase{
            "ZeroLeadTimeStandsHome", Node::N1, {{inv_N1, "3"}, {gg_N1, "2"}}, {{ScenarioKey::viaggio_N1_Ma, "0"}}, 0},
        OffsetCase{
            "NegativeLeadTimeStandsHome", Node::Mb, {{inv_Mb, "3"}, {gg_Mb, "2"}}, {{ScenarioKey::Viaggio_Mb, "-4"}}, 0},
        OffsetCase{"NothingInTransitNeedsNoLeadTime", Node::Ma, {{inv_Ma, "0"}}, {{ScenarioKey::Viaggio_Ma, "bad"}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Pieces in transit are set first, since without them the lead time would not be read. The lead
// time is then made good again, so that the second error can only come from the days left.
TEST_F(GameFixture, OffsetReadingsFailWithTheWholeNumberError)
{
    set(inv_N1, "3");
    set(gg_N1, "2");
    set(ScenarioKey::viaggio_N1_Ma, "5,0");
    EXPECT_EQ(errorOf([&] { vehicleOffset(scenario(), board(), Node::N1, shopTrack); }),
              "''5,0'' is not a valid integer value");
    set(ScenarioKey::viaggio_N1_Ma, "5");
    set(gg_N1, "two");
    EXPECT_EQ(errorOf([&] { vehicleOffset(scenario(), board(), Node::N1, shopTrack); }),
              "''two'' is not a valid integer value");
}

// Confirmed first, because these tests play whole days and look at what the host was told.
struct Placing : GameFixture {
    void SetUp() override { confirmDefault(); }
};

// Vehicles with nothing to carry are placed too, at 0, so a day gives six placements: the four
// shops, then Ma and Mb.
TEST_F(Placing, IsTheLastStageOfTheDayInNodeOrder)
{
    set(ordine_N1, "10");
    set(mag_N3, "B");
    set(ordine_N3, "10");
    set(ordine_Ma, "50");
    set(ordine_Mb, "50");
    calcoloClick(game);
    const std::vector<std::pair<Node, int>> expected = {{Node::N1, 40}, {Node::N2, 0},  {Node::N3, 25},
                                                        {Node::N4, 0},  {Node::Ma, 21}, {Node::Mb, 13}};
    EXPECT_EQ(host.placements, expected);
    // The host only appends, so the first day's placements have to go before the second day is
    // compared.
    host.placements.clear();
    calcoloClick(game);
    const std::vector<std::pair<Node, int>> next = {{Node::N1, 80}, {Node::N2, 0},  {Node::N3, 50},
                                                    {Node::N4, 0},  {Node::Ma, 43}, {Node::Mb, 26}};
    EXPECT_EQ(host.placements, next);
}

TEST_F(Placing, ReadsTheTrackLengthsFromTheHost)
{
    host.shopTrack = 100;
    host.trackA = 140;
    set(ordine_N2, "10");
    set(ordine_Ma, "10");
    calcoloClick(game);
    // Stops the test here if placements are missing, as the lines below index into the list.
    ASSERT_EQ(host.placements.size(), 6u);
    // One day of 5 on a track of 100 gives 20, and one day of 14 on a track of 140 gives 10.
    EXPECT_EQ(host.placements[1], std::make_pair(Node::N2, 20));
    EXPECT_EQ(host.placements[4], std::make_pair(Node::Ma, 10));
}

TEST_F(Placing, AVehicleIsBackHomeOnTheDayOfArrival)
{
    set(ordine_N1, "10");
    for (int day = 1; day <= 5; ++day) {
        // Cleared each day, so that after the loop the front entry is N1 on day 5, when no days
        // are left.
        host.placements.clear();
        calcoloClick(game);
    }
    EXPECT_EQ(host.placements.front(), std::make_pair(Node::N1, 0));
}

// The shipment to N3 is written straight onto the board, so its lead time is needed when the
// vehicles are placed. N1 and N2 come before it and are placed; N4, Ma and Mb are not reached.
TEST_F(Placing, AFailingReadingStopsTheStepWithTheEarlierMoversPlaced)
{
    set(inv_N3, "5");
    set(gg_N3, "3");
    set(ScenarioKey::viaggio_N3_Ma, "x5,");
    EXPECT_EQ(errorOf([&] { calcoloClick(game); }), "''x5,'' is not a valid integer value");
    const std::vector<std::pair<Node, int>> placed = {{Node::N1, 0}, {Node::N2, 0}};
    EXPECT_EQ(host.placements, placed);
    EXPECT_EQ(text(Profitto), "467,03");  // the accounts were done before
}

}  // namespace
}  // namespace velisca
