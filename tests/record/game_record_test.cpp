// SPDX-License-Identifier: GPL-3.0-or-later
// A game's record replays to the same end, also when the player acts between two days of
// automatic play: presses, texts typed, New game, automatic play inside automatic play, and the
// errors that stop it in the advisor or in the day step.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "advice/advisor.hpp"
#include "advice/automatic_play.hpp"
#include "advice/confirmation.hpp"
#include "record/game_record.hpp"
#include "record/script_file.hpp"
#include "record/script_runner.hpp"
#include "model/day_book_csv.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "model/new_game.hpp"

namespace velisca::record {
namespace {

using Kind = ScriptLine::Kind;

// A window's side of the game, without windows: between two days of automatic play it lets
// the "player" in, who acts at the passes a test gives.
class PlayerBetweenDays final : public Host {
public:
    // An empty function means that nobody acts: processPendingMessages tests it before the call.
    // The pass it receives counts from 1, so pass 2 is the moment after the second day.
    std::function<void(int pass)> player;
    // Neither this pointer nor the next is owned. processPendingMessages follows both without a
    // check, so they must be set before the game first calls back.
    GameRecord* record = nullptr;
    Game* game = nullptr;
    // Goes up only when a player is set, and is never put back to zero. Automatic play started
    // inside a pass goes on with the same count, so a condition such as pass == 2 holds once in a
    // test.
    int pass = 0;

    void showMessage(std::string_view) override {}
    void processPendingMessages() override
    {
        // The player acts between these two calls: the record sees the game as the day left it,
        // then as the player leaves it. Both are made even when nobody acts.
        record->passEnded(*game);
        if (player) player(++pass);
        record->passResumed(*game);
    }
    // With no window to measure, the lengths are constants; a track other than shops and Ma gets
    // 261.
    int trackLength(Track track) const override { return track == Track::shops ? 201 : track == Track::Ma ? 303 : 261; }
    void placeVehicle(Node, int) override {}
};

// The order of the members matters: game is built on host, so host comes first. The host keeps
// pointers to its two neighbours, so a copy would still point into the original; the tests pass
// this by reference.
struct Played {
    PlayerBetweenDays host;
    Game game{host};
    GameRecord record{77, "test"};

    Played()
    {
        host.record = &record;
        host.game = &game;
        // The generator belongs to the whole process, so reseeds queued by an earlier test are
        // dropped first. The seed is then the 77 the record was given, which lets a replay start
        // from the same draws.
        demandGenerator::forgetQueuedReseeds();
        demandGenerator::seed(77);
    }

    // A press as the window makes it: through the record, its error shown and forgotten.
    void press(Kind kind)
    {
        // Every press is framed by beforePress and afterPress. A press made by the player during
        // automatic play nests: before(automatic), passEnded, before(step), after(step),
        // passResumed, after(automatic).
        record.beforePress(game, kind);
        bool failed = false;
        try {
            switch (kind) {
            case Kind::confirm: confermaClick(game); break;
            case Kind::step: calcoloClick(game); break;
            case Kind::advise: suggerimentoClick(game); break;
            case Kind::automatic: AutomaticoClick(game); break;
            case Kind::newGame: newGame(game); break;
            default: break;
            }
        } catch (const GameError&) {
            // An error of the game does not fail the test here. It is handed to the record as a
            // flag, and whatever the press changed before the throw stays in the game. An
            // exception of another type would escape and skip afterPress.
            failed = true;
        }
        record.afterPress(game, failed);
    }
};

std::string csvOf(const DayBook& book)
{
    std::ostringstream out;
    writeDayBook(out, book, CsvForm::game);
    return out.str();
}

// The name also becomes the end of the test's name, so it must be unique in the list and made of
// letters, digits and underscores.
struct BetweenDays {
    const char* name;
    std::function<void(Played&, int pass)> player;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the object's raw bytes.
    friend void PrintTo(const BetweenDays& c, std::ostream* os) { *os << c.name; }
};

class RecordOfAutomaticPlay : public ::testing::TestWithParam<BetweenDays> {};

TEST_P(RecordOfAutomaticPlay, ReplaysToTheSameBoardScenarioAndDayBooks)
{
    Played played;
    // Eight days leave room for the latest pass a case uses, the fourth. With demand drawn at
    // random, a seed missing from the record would show as a different day book.
    played.game.scenario.setText(ScenarioKey::durata, "8");
    played.game.scenario.setText(ScenarioKey::TipoVendite, "casuali");
    played.press(Kind::confirm);
    // Typed straight into the board, as a player types, without a press. The record can learn of
    // it only from the game it is handed at the next call.
    played.game.board.setText(BoardKey::ordine_N2, "6");
    // The player is let in during the automatic press alone and removed before the last step,
    // which checks that the record still follows the game once automatic play is over.
    played.host.player = [&](int pass) { GetParam().player(played, pass); };
    played.press(Kind::automatic);
    played.host.player = {};
    played.press(Kind::step);

    std::ostringstream out;
    ScriptRunner replay(out, false);
    // The live game is finished before the replay starts. Both draw from the one generator of the
    // process, so playing them side by side would mix their draws.
    const auto script = ScriptFile::ofText("record", played.record.text());
    replay.run(script);
    for (std::size_t i = 0; i < Board::size; ++i)
        EXPECT_EQ(replay.game().board.text(Board::key(i)), played.game.board.text(Board::key(i)))
            << played.game.board.name(Board::key(i)) << "\n"
            << played.record.text();
    for (std::size_t i = 0; i < Scenario::size; ++i)
        EXPECT_EQ(replay.game().scenario.text(Scenario::key(i)), played.game.scenario.text(Scenario::key(i)));
    EXPECT_EQ(csvOf(replay.game().book), csvOf(played.game.book)) << played.record.text();
    // An assertion rather than an expectation, because the next line dereferences both twins.
    ASSERT_TRUE(replay.game().twin && played.game.twin);
    EXPECT_EQ(csvOf(replay.game().twin->book()), csvOf(played.game.twin->book()));
}

INSTANTIATE_TEST_SUITE_P(Player, RecordOfAutomaticPlay,
                         ::testing::Values(BetweenDays{"NothingAtAll", [](Played&, int) {}},
                                           BetweenDays{"AStepAfterTheSecondDay",
                                                       [](Played& p, int pass) {
                                                           // This press runs while the automatic one is still
                                                           // on the stack.
                                                           if (pass == 2) p.press(Kind::step);
                                                       }},
                                           BetweenDays{"AnOrderTypedAfterTheThirdDay",
                                                       [](Played& p, int pass) {
                                                           if (pass == 3)
                                                               p.game.board.setText(BoardKey::ordine_N3, "9");
                                                       }},
                                           BetweenDays{"TheAdvisorAndATypedPicker",
                                                       [](Played& p, int pass) {
                                                           if (pass == 1) p.press(Kind::advise);
                                                           if (pass == 4) p.game.board.setText(BoardKey::mag_N4, "B");
                                                       }},
                                           BetweenDays{"NewGameAndAShorterRun",
                                                       [](Played& p, int pass) {
                                                           // New game comes first because it puts TipoVendite
                                                           // back to its default; the confirmation comes last
                                                           // so that it takes up both texts. The outer
                                                           // automatic play then resumes over a game that was
                                                           // replaced under it.
                                                           if (pass != 2) return;
                                                           p.press(Kind::newGame);
                                                           p.game.scenario.setText(ScenarioKey::durata, "5");
                                                           p.game.scenario.setText(ScenarioKey::TipoVendite,
                                                                                   "variabili");
                                                           p.press(Kind::confirm);
                                                       }},
                                           BetweenDays{"AutomaticPlayInsideAutomaticPlay",
                                                       [](Played& p, int pass) {
                                                           if (pass == 2) p.press(Kind::automatic);
                                                       }},
                                           BetweenDays{"AnErrorInTheDayStep",
                                                       [](Played& p, int pass) {
                                                           // The text is no number, so the error rises out of
                                                           // the automatic press itself and reaches the record
                                                           // as a failed press. The replay has to stop at the
                                                           // same point with the same board.
                                                           if (pass == 3)
                                                               p.game.board.setText(BoardKey::ordine_Ma, "abc");
                                                           if (pass == 1) p.press(Kind::step);
                                                       }},
                                           BetweenDays{"AnErrorInTheAdvisor",
                                                       [](Played& p, int pass) {
                                                           if (pass == 2)
                                                               p.game.scenario.setText(ScenarioKey::ScortaSicurezza,
                                                                                       "x");
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameRecord, AutomaticPlayLeftAloneIsOneLine)
{
    Played played;
    played.game.scenario.setText(ScenarioKey::durata, "4");
    played.game.scenario.setText(ScenarioKey::TipoVendite, "casuali");
    played.press(Kind::confirm);
    played.press(Kind::automatic);
    const std::string& text = played.record.text();
    // The four days' seeds, then the press.
    EXPECT_TRUE(text.substr(text.rfind("confirm\n")).starts_with("confirm\nreseed ")) << text;
    // The tail is thus confirm, four reseed lines, auto: the seeds stand before the press that
    // uses them, and the days add no presses of their own.
    EXPECT_TRUE(text.ends_with("\nauto\n"));
    EXPECT_EQ(text.find("advise"), std::string::npos);
    std::size_t reseeds = 0;
    // Searching on from at + 1 steps past the match just counted. With durata 4 there is one
    // reseed for each day.
    for (std::size_t at = text.find("reseed "); at != std::string::npos; at = text.find("reseed ", at + 1)) ++reseeds;
    EXPECT_EQ(reseeds, 4u);
}

}  // namespace
}  // namespace velisca::record
