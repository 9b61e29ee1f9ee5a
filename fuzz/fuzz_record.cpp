// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for recorded games, both ways round.
// - The input as a file that the window opens: read, judged (whole, cut short, changed) and
//   replayed onto a game, as far as a few hundred days; nothing crashes or leaks.
// - The input as the player's moves (decoded as the script fuzzer decodes them): played through
//   the record as the window plays them, then the record, sealed, replayed by velisca-cli's
//   runner. The replay ends on the same scenario, board and day books, and the record is whole.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "advice/twin_run.hpp"
#include "fuzz/fuzz_script.hpp"
#include "model/day_book_csv.hpp"
#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "model/headless_host.hpp"
#include "record/game_record.hpp"
#include "record/play_line.hpp"
#include "record/record_seal.hpp"
#include "record/script_runner.hpp"

namespace {

using namespace velisca;
using Kind = record::ScriptLine::Kind;

[[noreturn]] void fail(const std::string& problem, const std::string& shown)
{
    std::cerr << "velisca fuzz (record): " << problem << "\n" << shown << '\n';
    std::abort();
}

// A replay's host that stops it after a few hundred days of automatic play.
class ShortReplayHost final : public HeadlessHost {
public:
    void processPendingMessages() override
    {
        if (++days_ > 300) throw record::ReplayStopped();
    }

private:
    int days_ = 0;
};

void openAsFile(std::string_view input)
{
    std::optional<record::ScriptFile> file;
    try {
        file.emplace(record::ScriptFile::ofText("partita.txt", std::string(input)));
        file->check();
    } catch (const record::ScriptFileError&) {
        return;
    }
    (void)record::recordStateOf(file->text());
    ShortReplayHost host;
    Game game(host);
    demandGenerator::forgetQueuedReseeds();
    record::resetGame(game);
    long lines = 0;
    record::replayLines(game, *file, [&lines](std::size_t) {
        if (++lines > 2000) throw record::ReplayStopped();
    });
    demandGenerator::forgetQueuedReseeds();
}

// The window's side of a game without windows: presses go through the record.
struct RecordedGame {
    HeadlessHost host;
    Game game{host};
    record::GameRecord record{0, "2026-12-21 08:00"};

    void press(Kind kind)
    {
        record.beforePress(game, kind);
        bool failed = false;
        try {
            record::playLine(game, record::ScriptLine{.kind = kind});
        } catch (const GameError&) {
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

void roundTrip(std::string_view input)
{
    // The moves: the script fuzzer's decoding of the input, short automatic plays included.
    fuzz::FuzzScript moves;
    if (moves.play(input)) return;  // the script fuzzer's own findings are its to report
    demandGenerator::forgetQueuedReseeds();
    demandGenerator::seed(0);
    RecordedGame played;
    // Texts typed after the last press join the record at the next press, which never comes.
    std::size_t lastPress = 0;
    for (std::size_t i = 0; i < moves.script().size(); ++i)
        if (record::readScriptLine(moves.script()[i]).isPress()) lastPress = i + 1;
    for (std::size_t i = 0; i < lastPress; ++i) {
        const record::ScriptLine read = record::readScriptLine(moves.script()[i]);
        if (read.kind == Kind::scenarioText)
            played.game.scenario.setText(*played.game.scenario.find(read.name), read.text);
        if (read.kind == Kind::boardText) played.game.board.setText(*played.game.board.find(read.name), read.text);
        if (read.isPress()) played.press(read.kind);
    }
    if (!played.record.problem().empty()) return;  // a text no script line can hold, refused
    const std::string sealed = played.record.text() + record::closingLineOf(played.record.text());
    if (record::recordStateOf(sealed) != record::RecordState::whole) fail("a sealed record is not whole", sealed);

    demandGenerator::forgetQueuedReseeds();
    std::ostringstream out;
    record::ScriptRunner replay(out, false);
    try {
        replay.run(record::ScriptFile::ofText("partita.txt", sealed));
    } catch (const record::ScriptError& error) {
        fail("the record does not play: " + std::string(error.what()), sealed);
    }
    const Game& again = replay.game();
    for (std::size_t i = 0; i < Board::size; ++i)
        if (again.board.text(Board::key(i)) != played.game.board.text(Board::key(i)))
            fail("the replay ends with " + std::string(again.board.name(Board::key(i))) + "=" +
                     again.board.text(Board::key(i)) + ", the game with " + played.game.board.text(Board::key(i)),
                 sealed);
    for (std::size_t i = 0; i < Scenario::size; ++i)
        if (again.scenario.text(Scenario::key(i)) != played.game.scenario.text(Scenario::key(i)))
            fail("the replay ends with another " + std::string(again.scenario.name(Scenario::key(i))), sealed);
    if (csvOf(again.book) != csvOf(played.game.book)) fail("the replay's day book differs", sealed);
    if (bool(again.twin) != bool(played.game.twin) ||
        (again.twin && csvOf(again.twin->book()) != csvOf(played.game.twin->book())))
        fail("the replay's twin differs", sealed);
    demandGenerator::forgetQueuedReseeds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    openAsFile(input);
    roundTrip(input);
    return 0;
}
