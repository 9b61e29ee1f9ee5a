// SPDX-License-Identifier: GPL-3.0-or-later
// What a chart draws of a long run: at most twice as many points as it has buckets, every peak
// and dip kept, the points in the order of the days.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/debrief/thinned_line.hpp"

namespace velisca::ui::test {
namespace {

TEST(ThinnedLine, ShortRunIsDrawnDayByDay)
{
    ThinnedLine line(8);
    for (int day = 1; day <= 8; ++day) line.add(day, day * 10.0);
    EXPECT_EQ(line.stride(), 1);
    std::vector<ChartPoint> expected;
    for (int day = 1; day <= 8; ++day) expected.push_back({double(day), day * 10.0});
    EXPECT_EQ(line.points(), expected);
}

TEST(ThinnedLine, LongRunKeepsItsPeaksAndDipsInFewPoints)
{
    ThinnedLine line(512);
    const int days = 100'000;
    for (int day = 1; day <= days; ++day) {
        double y = 50 + 10 * std::sin(day / 300.0);
        if (day == 31'337) y = 900;  // one day's peak
        if (day == 77'777) y = -40;  // one day's dip
        line.add(day, y);
    }
    const std::vector<ChartPoint> points = line.points();
    EXPECT_LE(points.size(), 2u * 512u);
    EXPECT_GE(points.size(), 512u);
    EXPECT_EQ(line.stride(), 256);  // 100,000 days in at most 512 buckets: 391 of 256 days
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](auto a, auto b) { return a.x < b.x; }));
    EXPECT_NE(std::find(points.begin(), points.end(), ChartPoint{31'337, 900}), points.end());
    EXPECT_NE(std::find(points.begin(), points.end(), ChartPoint{77'777, -40}), points.end());
    EXPECT_EQ(line.minimum(), -40);
    EXPECT_EQ(line.maximum(), 900);
    EXPECT_EQ(points.front().x, 1);
}

TEST(ThinnedLine, MergingTheBucketsTellsThatTheLineMustBeDrawnAgain)
{
    ThinnedLine line(4);
    for (int day = 1; day <= 4; ++day) line.add(day, day);
    const auto before = line.generation();
    line.add(5, 5);
    EXPECT_GT(line.generation(), before);
    EXPECT_EQ(line.stride(), 2);
    // Days 1-2, 3-4, 5: each bucket by its lowest and highest day.
    const std::vector<ChartPoint> expected = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    EXPECT_EQ(line.points(), expected);
}

TEST(ThinnedMarks, OneMarkPerLaneAndBucketOnALongRun)
{
    ThinnedMarks marks(2, 4);
    EXPECT_TRUE(marks.add(0, 1, 10));
    EXPECT_TRUE(marks.add(1, 1, 20));
    EXPECT_FALSE(marks.add(0, 1, 11)) << "the lane's mark of that day is drawn already";
    EXPECT_EQ(marks.takeNew().size(), 2u);
    for (int day = 2; day <= 8; ++day) marks.add(0, day, day);
    // Eight days in four buckets of two: one mark of lane 0 in each, one of lane 1 in the first.
    EXPECT_EQ(marks.points().size(), 5u);
}

}  // namespace
}  // namespace velisca::ui::test
