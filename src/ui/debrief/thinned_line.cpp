// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/thinned_line.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velisca::ui {

namespace {

// Days are whole numbers from the first day.
std::size_t bucketFor(double day, double firstDay, std::int64_t stride)
{
    // A day before the first falls into bucket 0. From day 1 with a stride of 4, days 1 to 4 give
    // bucket 0 and day 5 gives bucket 1.
    const auto zeroBased = static_cast<std::int64_t>(std::max(day - firstDay, 0.0));
    return static_cast<std::size_t>(zeroBased / stride);
}

}  // namespace

std::size_t ThinnedLine::bucketOf(double day) const { return bucketFor(day, firstDay_, stride_); }

void ThinnedLine::add(double day, double y)
{
    // The first figure replaces the initial zeros, which would otherwise count as a minimum or
    // maximum.
    if (buckets_.empty()) minimum_ = maximum_ = y;
    minimum_ = std::min(minimum_, y);
    maximum_ = std::max(maximum_, y);
    std::size_t index = bucketOf(day);
    // The index is worked out again after each doubling. With 200 buckets from day 1, day 201
    // gives index 200; the stride becomes 2 and the index 100.
    for (; index >= capacity_; index = bucketOf(day)) doubleStride();
    // Days skipped over leave buckets with a count of 0, which merging and drawing pass by.
    if (index >= buckets_.size()) buckets_.resize(index + 1);
    Bucket& b = buckets_[index];
    const ChartPoint p{day, y};
    if (b.count == 0) {
        b.low = b.high = p;
    } else {
        // Strict comparisons keep the earliest day among equal figures.
        if (y < b.low.y) b.low = p;
        if (y > b.high.y) b.high = p;
    }
    ++b.count;
}

void ThinnedLine::doubleStride()
{
    // Rounded up, so that the last of an odd number of buckets keeps a place: 5 become 3.
    std::vector<Bucket> merged((buckets_.size() + 1) / 2);
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        const Bucket& from = buckets_[i];
        Bucket& to = merged[i / 2];
        if (from.count == 0) continue;
        // An empty target is overwritten whole, because its points are no figures to compare with.
        if (to.count == 0) {
            to = from;
            continue;
        }
        if (from.low.y < to.low.y) to.low = from.low;
        if (from.high.y > to.high.y) to.high = from.high;
        to.count += from.count;
    }
    buckets_ = std::move(merged);
    stride_ *= 2;
    ++generation_;
}

void ThinnedLine::clear()
{
    buckets_.clear();
    stride_ = 1;
    // The generation goes on counting instead of restarting, so points drawn before the clearing
    // are known to be stale.
    ++generation_;
    minimum_ = maximum_ = 0;
}

void ThinnedLine::appendPoints(std::size_t from, std::vector<ChartPoint>& out, std::size_t to) const
{
    for (std::size_t i = from; i < std::min(to, buckets_.size()); ++i) {
        const Bucket& b = buckets_[i];
        if (b.count == 0) continue;
        // A bucket whose lowest and highest are the same point is drawn once.
        if (b.low == b.high) {
            out.push_back(b.low);
        } else if (b.low.x <= b.high.x) {
            out.push_back(b.low);
            out.push_back(b.high);
        } else {
            out.push_back(b.high);
            out.push_back(b.low);
        }
    }
}

std::vector<ChartPoint> ThinnedLine::points() const
{
    std::vector<ChartPoint> out;
    appendPoints(0, out);
    return out;
}

bool ThinnedMarks::add(std::size_t lane, double day, double y)
{
    while (bucketFor(day, firstDay_, stride_) >= capacity_) doubleStride();
    // Marks lie bucket by bucket: with 3 lanes, lane 1 of bucket 2 is at 7. The lane must be below
    // lanes_, or it would land in the next bucket.
    const std::size_t at = bucketFor(day, firstDay_, stride_) * lanes_ + lane;
    // Grows by whole buckets, here to 9, as doubleStride divides the size by the lanes.
    if (at >= marks_.size()) marks_.resize((at / lanes_ + 1) * lanes_);
    if (marks_[at].set) return false;
    marks_[at] = {{day, y}, true};
    new_.push_back({day, y});
    return true;
}

void ThinnedMarks::doubleStride()
{
    const std::size_t buckets = marks_.size() / lanes_;
    std::vector<Mark> merged(((buckets + 1) / 2) * lanes_);
    for (std::size_t b = 0; b < buckets; ++b)
        for (std::size_t lane = 0; lane < lanes_; ++lane) {
            const Mark& from = marks_[b * lanes_ + lane];
            Mark& to = merged[(b / 2) * lanes_ + lane];
            // The earlier bucket comes first, so its mark wins.
            if (from.set && !to.set) to = from;
        }
    marks_ = std::move(merged);
    stride_ *= 2;
    ++generation_;
    // Marks not yet taken are replaced by the whole set, since everything must be drawn again.
    new_ = points();
}

void ThinnedMarks::clear()
{
    marks_.clear();
    new_.clear();
    stride_ = 1;
    ++generation_;
}

std::vector<ChartPoint> ThinnedMarks::points() const
{
    std::vector<ChartPoint> out;
    for (const Mark& m : marks_)
        if (m.set) out.push_back(m.at);
    return out;
}

}  // namespace velisca::ui
