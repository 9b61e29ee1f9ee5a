// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/lesson_identity.hpp"
#include "record/script_file.hpp"
#include "record/script_line.hpp"
#include "model/game.hpp"

namespace velisca::record {

// The record of a whole game as a script that velisca-cli plays back to the same end: the seed
// the demand generator started from, then for every press of the player (confirm, step, advise,
// auto, new) the texts the player changed before it, as they stood when its handler ran, the
// seeds its "casuali" days took (reseed N), and the press itself. At each confirmation every
// scenario text is written, so that the record shows the scenario of each run.
//
// Automatic play lets the player in between two of its days. When the player does something
// there (a press, a text typed), the automatic play is written out pass by pass instead, as
// "advise" and "step" with the seeds of each day, and what the player did stands between the
// two passes it came between, so that the replay meets it where the game did.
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
    // The press under way began by seeding the demand generator (a lesson's run): "seed N"
    // stands before it.
    void seededBeforePress(std::uint64_t seed);

    // The lesson the game is played from, named in the header (lesson_identity.hpp), or none.
    // The whole record changes: takeAdded() gives all of it again.
    void setLesson(const std::optional<LessonIdentity>& lesson);
    const std::optional<LessonIdentity>& lesson() const { return lesson_; }
    // The press has run, to its end or to an error (failed): it joins the record, after the
    // seeds it took.
    void afterPress(const Game& game, bool failed);

    // Automatic play is about to let the player in after a pass (advisor and day step), and the
    // player's turn is over.
    void passEnded(const Game& game);
    void passResumed(const Game& game);

    // The record continues from a game just replayed from a file's first played lines: those
    // that say something become its lines, and the texts now on the board and in the scenario
    // are what the next press compares with. A replay stopped in the middle of a line (within
    // an automatic play) leaves a game that no record of whole lines plays again: the record
    // then has that problem.
    void continueFrom(const ScriptFile& file, long played, bool stoppedInLine, const Game& game, std::string_view date);

    // The whole record, header included.
    const std::string& text() const { return text_; }
    // The bytes added since the last call.
    std::string_view takeAdded();

    // The first text that a script line cannot hold (a line end, a NUL), which makes the record
    // untrue from there on; empty while the record is whole.
    const std::string& problem() const { return problem_; }

private:
    // A press under way.
    struct Running {
        ScriptLine::Kind kind = ScriptLine::Kind::nothing;
        std::string head;                    // the texts changed before it
        std::vector<std::uint32_t> reseeds;  // taken since it began, or since its last pass
        // Automatic play: its passes so far (until it is written out pass by pass), the seeds
        // of all its passes, and giorno's stamp when the pass under way began.
        std::string passes;
        std::string allReseeds;
        bool passByPass = false;
        std::uint64_t giornoStamp = 0;
    };

    void header(std::uint64_t startUpSeed, std::string_view date, bool replayed);
    template <typename Record>
    void writeChanged(std::string& out, std::string_view prefix, const Record& record, std::vector<std::string>& seen,
                      bool all);
    std::string changedTexts(const Game& game, bool allOfTheScenario);
    void writePassByPass(Running& automatic);
    Running* runningAutomaticPlay();
    void remember(const Game& game);

    std::string text_;
    std::size_t headerSize_ = 0;
    std::size_t taken_ = 0;
    std::optional<LessonIdentity> lesson_;
    std::uint64_t startUpSeed_ = 0;
    bool replayed_ = false;
    std::string date_;
    std::vector<Running> running_;  // the innermost last
    std::vector<std::string> scenarioSeen_;
    std::vector<std::string> boardSeen_;
    std::string problem_;
};

}  // namespace velisca::record
