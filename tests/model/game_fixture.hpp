// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "advice/confirmation.hpp"
#include "model/errors.hpp"
#include "model/game.hpp"
#include "model/headless_host.hpp"

// What the model's tests share: a host that records, a game over it, and tables of expected texts.

namespace velisca::testing {

// A host that remembers what the game showed and where it placed the vehicles, and that can
// "click" something while automatic play processes its pending messages.
class RecordingHost : public HeadlessHost {
public:
    std::vector<std::string> messages;
    std::vector<std::pair<Node, int>> placements;
    int pendingCalls = 0;
    int daysPlayed = 0;
    // The main board's tracks, unless a test lays others.
    int shopTrack = boardTrackLength(Track::shops);
    int trackA = boardTrackLength(Track::Ma);
    int trackB = boardTrackLength(Track::Mb);
    std::function<void(int call)> onPendingMessages;

    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void processPendingMessages() override
    {
        ++pendingCalls;
        if (onPendingMessages) onPendingMessages(pendingCalls);
    }
    int trackLength(Track track) const override
    {
        switch (track) {
        case Track::shops: return shopTrack;
        case Track::Ma: return trackA;
        case Track::Mb: return trackB;
        }
        return 0;
    }
    void placeVehicle(Node node, int offset) override { placements.emplace_back(node, offset); }
    void dayPlayed() override { ++daysPlayed; }
};

// One row of a table of expected board texts: {key, "text"}.
struct ExpectedText {
    BoardKey key;
    std::string text;
};
using ExpectedTexts = std::vector<ExpectedText>;

// A game with the default scenario, not yet confirmed.
struct GameFixture : ::testing::Test {
    RecordingHost host;
    Game game{host};

    Board& board() { return game.board; }
    Scenario& scenario() { return game.scenario; }

    void confirmDefault() { confermaClick(game); }

    void set(BoardKey key, std::string_view text) { game.board.setText(key, text); }
    void set(ScenarioKey key, std::string_view text) { game.scenario.setText(key, text); }
    std::string text(BoardKey key) const { return game.board.text(key); }

    // Every value of the table shows its text; a failure names the value and the table's line.
    void expectTexts(const ExpectedTexts& expected, std::source_location table = std::source_location::current()) const
    {
        const ::testing::ScopedTrace trace(table.file_name(), static_cast<int>(table.line()), "expected texts");
        for (const ExpectedText& e : expected) EXPECT_EQ(text(e.key), e.text) << game.board.name(e.key);
    }
};

// The message of the game error that op raises, or "<no error>".
template <typename Op>
std::string errorOf(Op&& op)
{
    try {
        op();
    } catch (const GameError& e) {
        return e.what();
    }
    return "<no error>";
}

inline std::vector<std::string> allTexts(const Board& board)
{
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < Board::size; ++i) texts.push_back(board.text(Board::key(i)));
    return texts;
}

}  // namespace velisca::testing

// Table rows print as their name in test listings.
#define VELISCA_PRINT_CASES_BY_NAME              \
    template <typename Case>                     \
    requires requires(const Case& c) { c.name; } \
    [[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
