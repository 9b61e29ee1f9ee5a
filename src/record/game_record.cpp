// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/game_record.hpp"

#include "record/scenario_file.hpp"
#include "record/script_prefixes.hpp"
#include "model/demand_generator.hpp"

namespace velisca::record {

namespace {

// Builds a game's record as script text while the game is played. beforePress pushes an entry with
// the texts changed since the last snapshot, the generator's listener adds the seeds taken to the
// innermost entry, and afterPress pops it, appends texts, seeds and press word to text_ and takes
// a new snapshot. An automatic play gathers its passes in its entry and ends as a single auto
// line, unless something the player did between two days had it written out pass by pass.
template <typename Record>
std::vector<std::string> textsOf(const Record& record)
{
    std::vector<std::string> texts;
    texts.reserve(Record::size);
    for (std::size_t i = 0; i < Record::size; ++i) texts.push_back(record.text(Record::key(i)));
    return texts;
}

std::string reseedLines(const std::vector<std::uint32_t>& seeds)
{
    std::string lines;
    for (const std::uint32_t seed : seeds) lines += "reseed " + std::to_string(seed) + "\n";
    return lines;
}

}  // namespace

GameRecord::GameRecord(std::uint64_t startUpSeed, std::string_view date)
    : scenarioSeen_(textsOf(Scenario())), boardSeen_(textsOf(Board()))
{
    header(startUpSeed, date, false);
    demandGenerator::observeReseeds([this](std::uint32_t seed) {
        // A reseed taken while no press is under way is left out of the record.
        if (!running_.empty()) running_.back().reseeds.push_back(seed);
    });
}

GameRecord::~GameRecord() { demandGenerator::observeReseeds({}); }

// Replaces the whole of text_ and resets taken_, so a caller that wants to keep the body must save
// it first and append it again.
void GameRecord::header(std::uint64_t startUpSeed, std::string_view date, bool replayed)
{
    text_ = "# Velisca: partita registrata\n# " + std::string(replayed ? "ripresa" : "iniziata") + " il " +
            std::string(date) + " con Velisca " + std::string(programVersion) + "\n";
    startUpSeed_ = startUpSeed;
    date_ = std::string(date);  // date may be date_ itself: read before
    replayed_ = replayed;
    if (lesson_) text_ += recordHeaderLines(*lesson_);
    text_ += "# velisca FILE la rigioca sul tabellone; velisca-cli FILE la rigioca da riga di comando.\n";
    // A resumed record gets no seed line here: the lines copied from the replayed file carry any
    // seed they had.
    if (!replayed) text_ += "seed " + std::to_string(startUpSeed) + "\n";
    headerSize_ = text_.size();
    taken_ = 0;
}

void GameRecord::setLesson(const std::optional<LessonIdentity>& lesson)
{
    // Cut before header() runs, which overwrites both text_ and headerSize_.
    const std::string body = text_.substr(headerSize_);
    lesson_ = lesson;
    header(startUpSeed_, date_, replayed_);
    text_ += body;
}

void GameRecord::seededBeforePress(std::uint64_t seed)
{
    if (!running_.empty()) running_.back().head += "seed " + std::to_string(seed) + "\n";
}

template <typename Record>
void GameRecord::writeChanged(std::string& out, std::string_view prefix, const Record& record,
                              std::vector<std::string>& seen, bool all)
{
    for (std::size_t i = 0; i < Record::size; ++i) {
        const auto key = Record::key(i);
        const std::string& text = record.text(key);
        // seen is only compared here; remember() updates it once the press or pass is over.
        if (!all && text == seen[i]) continue;
        try {
            checkWritable(prefix, record.name(key), text);
        } catch (const ScriptError& error) {
            // Only the first problem is kept; the text that caused it is skipped and the remaining
            // ones are still written.
            if (problem_.empty()) problem_ = error.what();
            continue;
        }
        out.append(prefix).append(record.name(key)).append("=").append(text).append("\n");
    }
}

std::string GameRecord::changedTexts(const Game& game, bool allOfTheScenario)
{
    std::string lines;
    writeChanged(lines, scenarioPrefix, game.scenario, scenarioSeen_, allOfTheScenario);
    writeChanged(lines, boardPrefix, game.board, boardSeen_, false);
    return lines;
}

// Looks at the innermost entry only, so while another press runs inside an automatic play this
// gives null.
GameRecord::Running* GameRecord::runningAutomaticPlay()
{
    if (running_.empty() || running_.back().kind != ScriptLine::Kind::automatic) return nullptr;
    return &running_.back();
}

// From here on the automatic play goes to the record pass by pass, as it is played.
void GameRecord::writePassByPass(Running& automatic)
{
    if (automatic.passByPass) return;
    // The passes already played must reach text_ before whatever the player did after them.
    text_ += automatic.head + automatic.passes;
    automatic.head.clear();
    automatic.passes.clear();
    automatic.passByPass = true;
}

void GameRecord::beforePress(const Game& game, ScriptLine::Kind press)
{
    // A press between two days of automatic play.
    if (Running* automatic = runningAutomaticPlay()) writePassByPass(*automatic);
    Running now;
    now.kind = press;
    now.head = changedTexts(game, press == ScriptLine::Kind::confirm);
    // Lets afterPress tell whether a failed pass got as far as moving the day.
    now.giornoStamp = game.board.stamp(BoardKey::giorno);
    running_.push_back(std::move(now));
}

void GameRecord::afterPress(const Game& game, bool failed)
{
    if (running_.empty()) return remember(game);  // a replay came in between
    Running done = std::move(running_.back());
    running_.pop_back();
    if (done.kind != ScriptLine::Kind::automatic) {
        text_ += done.head + reseedLines(done.reseeds);
        text_.append(pressWord(done.kind)).append("\n");
    } else if (!done.passByPass) {
        // The seeds of all passes go ahead of the one auto line: days that took 7, 8 and 9 give
        // three reseed lines, then auto. done.reseeds holds those of a last pass that never
        // reached passEnded.
        text_ += done.head + done.allReseeds + reseedLines(done.reseeds) + "auto\n";
    } else if (failed) {
        // The error stopped a pass: in the advisor, or in the day step, whose clock then moved
        // unless the step failed at its first reading, which wrote nothing.
        text_ += "advise\n";
        if (game.board.stamp(BoardKey::giorno) != done.giornoStamp) text_ += reseedLines(done.reseeds) + "step\n";
    }
    remember(game);
}

void GameRecord::passEnded(const Game& game)
{
    Running* automatic = runningAutomaticPlay();
    if (!automatic) return;
    const std::string seeds = reseedLines(automatic->reseeds);
    automatic->reseeds.clear();
    // A day that took seed 5 becomes advise, reseed 5, step.
    const std::string pass = "advise\n" + seeds + "step\n";
    if (automatic->passByPass) {
        text_ += pass;
    } else {
        // Kept in both forms, because only later events decide between a single auto and separate
        // passes.
        automatic->passes += pass;
        automatic->allReseeds += seeds;
    }
    // Without this snapshot, texts the pass itself changed would look typed by the player in
    // passResumed.
    remember(game);
}

void GameRecord::passResumed(const Game& game)
{
    Running* automatic = runningAutomaticPlay();
    if (!automatic) return;
    // Texts typed between the two days, without a press.
    if (const std::string typed = changedTexts(game, false); !typed.empty()) {
        writePassByPass(*automatic);
        text_ += typed;
        remember(game);
    }
    // Renewed for each pass, so that a failure is judged against the start of its own pass and not
    // of the whole play.
    automatic->giornoStamp = game.board.stamp(BoardKey::giorno);
}

// In place: the texts keep their buffers from press to press.
void GameRecord::remember(const Game& game)
{
    for (std::size_t i = 0; i < Scenario::size; ++i) scenarioSeen_[i] = game.scenario.text(Scenario::key(i));
    for (std::size_t i = 0; i < Board::size; ++i) boardSeen_[i] = game.board.text(Board::key(i));
}

void GameRecord::continueFrom(const ScriptFile& file, long played, bool stoppedInLine, const Game& game,
                              std::string_view date)
{
    header(0, date, true);
    for (const NumberedLine& line : file.lines()) {
        if (line.number > played) break;
        if (file.read(line).kind != ScriptLine::Kind::nothing) text_.append(line.text).append("\n");
    }
    // Entries from before the replay no longer apply; an afterPress still to come finds none and
    // only takes a snapshot.
    running_.clear();
    problem_.clear();
    if (stoppedInLine)
        problem_ = "the replay was stopped in the middle of line " + std::to_string(played + 1) + " of " + file.name() +
                   ": no record could play the game again to where it stands";
    remember(game);
}

// The view points into text_, so it must be used before the record changes again.
std::string_view GameRecord::takeAdded()
{
    const std::string_view added = std::string_view(text_).substr(taken_);
    taken_ = text_.size();
    return added;
}

}  // namespace velisca::record
