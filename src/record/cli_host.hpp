// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <ostream>

#include "model/board.hpp"
#include "model/headless_host.hpp"

namespace velisca::cli {

// The command-line player's side of the game: message boxes become "message: " lines, the
// vehicles are positions remembered for dump, and there are no window messages to process.
class CliHost final : public HeadlessHost {
public:
    explicit CliHost(std::ostream& out) : out_(out) {}

    void traceDaysOf(const Board* board) { traced_ = board; }

    void showMessage(std::string_view text) override;
    void placeVehicle(Node node, int offset) override;
    void dayPlayed() override;

    int offset(Node node) const { return offsets_[static_cast<std::size_t>(node)]; }

private:
    std::ostream& out_;
    const Board* traced_ = nullptr;
    std::array<int, 6> offsets_{};
};

}  // namespace velisca::cli
