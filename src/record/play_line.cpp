// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/play_line.hpp"

#include "advice/advisor.hpp"
#include "advice/automatic_play.hpp"
#include "advice/confirmation.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "model/new_game.hpp"

namespace velisca::record {

namespace {

// The reader has checked the name; a line made up by hand is checked here all the same.
template <typename Record>
auto keyOf(const Record& record, std::string_view name)
{
    // find gives an empty result for an unknown name, so the throw comes before the key is read;
    // the message passes the name through lineForMessage first.
    const auto key = record.find(name);
    if (!key) throw ScriptError("no value is named '" + lineForMessage(name) + "'");
    return *key;
}

}  // namespace

bool playLine(Game& game, const ScriptLine& line)
{
    using Kind = ScriptLine::Kind;
    switch (line.kind) {
    // keyOf runs before setText is entered, so an unknown name throws with the scenario unchanged.
    case Kind::scenarioText: game.scenario.setText(keyOf(game.scenario, line.name), line.text); return true;
    case Kind::boardText: game.board.setText(keyOf(game.board, line.name), line.text); return true;
    case Kind::confirm: confermaClick(game); return true;
    case Kind::step: calcoloClick(game); return true;
    case Kind::advise: suggerimentoClick(game); return true;
    case Kind::automatic: AutomaticoClick(game); return true;
    case Kind::newGame: newGame(game); return true;
    case Kind::seed: demandGenerator::seed(line.number); return true;
    case Kind::reseed: demandGenerator::queueReseed(static_cast<std::uint32_t>(line.number)); return true;
    case Kind::nothing:
    case Kind::lessonField:  // the lesson's header is the script runner's
    case Kind::dump:
    case Kind::print: return false;
    }
    // The switch has no default, so this is reached only when kind holds a value outside the
    // listed ones.
    return false;
}

void resetGame(Game& game)
{
    // A freshly built Scenario supplies the initial texts, which are copied key by key into the
    // existing one; the board below is reset the same way.
    const Scenario scenario;
    for (std::size_t i = 0; i < Scenario::size; ++i)
        game.scenario.setText(Scenario::key(i), scenario.text(Scenario::key(i)));
    game.scenario.setEditable(true);
    const Board board;
    for (std::size_t i = 0; i < Board::size; ++i) game.board.setText(Board::key(i), board.text(Board::key(i)));
    game.book.startRun();
    game.book.stopRecording();
    // A game may have no twin. When it has one, only the twin's day book is reset here, not its
    // texts.
    if (game.twin) {
        game.twin->book().startRun();
        game.twin->book().stopRecording();
    }
    // The generator is reached without passing the game, so this part of the reset is not confined
    // to the game given.
    demandGenerator::forgetQueuedReseeds();
    demandGenerator::reseedFromClockFromNowOn();
}

ReplayEnd replayLines(Game& game, const ScriptFile& file, const std::function<void(std::size_t)>& beforeLine)
{
    ReplayEnd end;
    for (const NumberedLine& line : file.lines()) {
        // Reading stands outside both try blocks, so an error raised here leaves replayLines and
        // no ReplayEnd is returned.
        const ScriptLine read = file.read(line);
        try {
            // The offset is a pointer difference, so line.text must be a view into the very buffer
            // file.text() shows: in "a=1\nb=2\n" the second line gives 4.
            if (beforeLine) beforeLine(static_cast<std::size_t>(line.text.data() - file.text().data()));
        } catch (const ReplayStopped&) {
            // The current line has not begun, so played still holds the number of the line before
            // it and stoppedInLine stays false.
            end.stopped = true;
            return end;
        }
        try {
            playLine(game, read);
        } catch (const GameError&) {
            // The error box of this line is not shown: a replay shows where the game ended.
        } catch (const ReplayStopped&) {
            // played is not advanced here either: a stop inside the third line leaves the second
            // line's number, with both flags set.
            end.stopped = end.stoppedInLine = true;
            return end;
        }
        // Reached after a GameError too, so a failed line counts as played, and whatever it
        // changed before failing stays.
        end.played = line.number;
    }
    return end;
}

}  // namespace velisca::record
