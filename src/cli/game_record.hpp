#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/script_line.hpp"
#include "model/game.hpp"

namespace velisca::cli {

// The record of a whole game as a script that velisca-cli plays back to the same end: the seed
// the demand generator started from, then for every press of the player (confirm, step, advise,
// auto, new) the texts the player changed before it, as they stood when its handler ran, the
// seeds its "casuali" days took (reseed N), and the press itself. At each confirmation every
// scenario text is written, so that the record shows the scenario of each run.
//
// The record only observes: it reads texts, never readings, so it can neither fail nor change
// what the game reads. One record at a time listens to the generator's reseeds.
class GameRecord {
public:
    GameRecord(std::uint64_t startUpSeed, std::string_view date);
    ~GameRecord();
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;

    // The texts the player changed since the last press; call just before the press's handler.
    void beforePress(const Game& game, ScriptLine::Kind press);
    // The press has run, to its end or to an error: it joins the record, after the seeds it took.
    void afterPress(const Game& game);

    // The record continues from a game just replayed from lines: they become its lines, and the
    // texts now on the board and in the scenario are what the next press compares with.
    void continueFrom(const std::vector<std::string_view>& lines, const Game& game, std::string_view date);

    // The whole record, header included.
    const std::string& text() const { return text_; }
    // The bytes added since the last call.
    std::string_view takeAdded();

    // The first text that a script line cannot hold (a line end, a NUL), which makes the record
    // untrue from there on; empty while the record is whole.
    const std::string& problem() const { return problem_; }

private:
    void header(std::uint64_t startUpSeed, std::string_view date, bool replayed);
    template <typename Record>
    void writeChanged(std::string_view prefix, const Record& record, std::vector<std::string>& seen, bool all);
    void remember(const Game& game);

    std::string text_;
    std::size_t taken_ = 0;
    std::string pending_;  // the lines of the press under way
    std::vector<ScriptLine::Kind> presses_;  // under way, the innermost last
    std::vector<std::uint32_t> reseeds_;
    std::vector<std::string> scenarioSeen_;
    std::vector<std::string> boardSeen_;
    std::string problem_;
};

}  // namespace velisca::cli
