// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "model/board.hpp"
#include "model/headless_host.hpp"

namespace velisca::record {

// The command-line player's side of the game: message boxes become "message: " lines, the
// vehicles are positions remembered for dump, and there are no window messages to process.
class CliHost final : public HeadlessHost {
public:
    explicit CliHost(std::ostream& out) : out_(out) {}

    void traceDaysOf(const Board* board) { traced_ = board; }

    void showMessage(std::string_view text) override;
    void placeVehicle(Node node, int offset) override;
    void dayPlayed() override;
    // Between two days of automatic play: raises DayLimitReached once past the limit.
    void processPendingMessages() override;

    // Every day played from now on is counted; 0 counts none and stops nothing.
    void stopAfterDays(std::int64_t limit) { limit_ = limit; }
    bool pastTheLimit() const { return limit_ > 0 && daysPlayed_ > limit_; }
    std::int64_t limit() const { return limit_; }

    int offset(Node node) const { return offsets_[static_cast<std::size_t>(node)]; }

private:
    std::ostream& out_;
    const Board* traced_ = nullptr;
    std::array<int, 6> offsets_{};
    std::int64_t limit_ = 0;
    std::int64_t daysPlayed_ = 0;
};

}  // namespace velisca::record
