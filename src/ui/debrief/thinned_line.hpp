// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velisca::ui {

// Buckets of a chart's line: one for every two or three pixels of a chart's width in the window.
inline constexpr std::size_t defaultCapacity = 200;
// Buckets of the marks: each mark is an item of its own to the charts, so fewer of them.
inline constexpr std::size_t marksCapacity = 100;

// A point of a chart: the day and the figure.
struct ChartPoint {
    double x;
    double y;
    bool operator==(const ChartPoint&) const = default;
};

// The points of one line of a chart as they are drawn, however long the run: the days fall into
// at most `capacity` buckets of `stride` days each, and each bucket is drawn by its lowest and its
// highest point, in the order of their days, so that a one-day peak or dip still shows. When the
// run outgrows the buckets, the stride doubles and neighbouring buckets merge. The figures of the
// run stay in the day book; this is only what the chart draws.
class ThinnedLine {
public:
    // The buckets count from firstDay: a whole run from day 1, a stretch of it from its first day.
    explicit ThinnedLine(std::size_t capacity = defaultCapacity, double firstDay = 1)
        : capacity_(capacity), firstDay_(firstDay)
    {
    }

    // Adds the figure of a day; days come in increasing order, from the first day.
    void add(double day, double y);
    void clear();

    std::int64_t stride() const { return stride_; }
    // Bumped each time the stride doubles: what was drawn before must be drawn again.
    std::uint64_t generation() const { return generation_; }
    std::size_t buckets() const { return buckets_.size(); }

    // The points of buckets [from, to), in the order they are drawn.
    void appendPoints(std::size_t from, std::vector<ChartPoint>& out, std::size_t to = SIZE_MAX) const;
    std::vector<ChartPoint> points() const;

    bool empty() const { return buckets_.empty(); }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }

private:
    struct Bucket {
        ChartPoint low;
        ChartPoint high;
        std::uint32_t count = 0;
    };
    std::size_t bucketOf(double day) const;
    void doubleStride();

    std::size_t capacity_;
    double firstDay_;
    std::int64_t stride_ = 1;
    std::uint64_t generation_ = 0;
    std::vector<Bucket> buckets_;
    double minimum_ = 0;
    double maximum_ = 0;
};

// Marks on a chart (a dispatch, an arrival) for a few lanes (the nodes): at most one mark per
// lane and bucket is drawn, the first of its days; the buckets follow the same doubling stride.
class ThinnedMarks {
public:
    ThinnedMarks(std::size_t lanes, std::size_t capacity = marksCapacity, double firstDay = 1)
        : lanes_(lanes), capacity_(capacity), firstDay_(firstDay)
    {
    }

    std::size_t lanes() const { return lanes_; }
    // True when the mark is drawn (its lane had none yet in its bucket).
    bool add(std::size_t lane, double day, double y);
    void clear();

    std::uint64_t generation() const { return generation_; }
    std::vector<ChartPoint> points() const;
    // The marks drawn since the last call, in the order they were added; all of them after a
    // doubling of the stride.
    std::vector<ChartPoint> takeNew() { return std::exchange(new_, {}); }

private:
    struct Mark {
        ChartPoint at;
        bool set = false;
    };
    void doubleStride();

    std::size_t lanes_;
    std::size_t capacity_;
    double firstDay_;
    std::int64_t stride_ = 1;
    std::uint64_t generation_ = 0;
    std::vector<Mark> marks_;  // lanes_ per bucket
    std::vector<ChartPoint> new_;
};

}  // namespace velisca::ui
