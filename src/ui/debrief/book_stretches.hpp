// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace velisca::ui {

// Reads the days from to to of a long book in stretches at once on Qt's thread pool: read(from,
// to) for each stretch, on its own thread, each from its own place in the book (reading never
// changes a book). A stretch worth a thread is a few thousand days, and up to eight stretches
// share a book; a short book is read at once.
template <typename Read>
void readInStretches(std::size_t from, std::size_t to, Read read)
{
    constexpr std::size_t leastDays = 8192;
    constexpr std::size_t mostStretches = 8;
    if (to <= from) return;
    const std::size_t count = std::min(mostStretches, (to - from) / leastDays);
    if (count < 2) {
        read(from, to);
        return;
    }
    const std::size_t share = (to - from + count - 1) / count;
    struct Stretch {
        std::size_t from, to;
    };
    std::vector<Stretch> stretches;
    for (std::size_t begin = from; begin < to; begin += share)
        stretches.push_back({begin, std::min(to, begin + share)});
    QtConcurrent::blockingMap(stretches, [&read](const Stretch& s) { read(s.from, s.to); });
}

}  // namespace velisca::ui
