/*
 * Keeps the played game as a growing script in memory. beforePress gathers the texts that differ
 * from the last snapshot into pending lines. afterPress adds the seeds drawn meanwhile and the
 * press word, moves the lot to the record and takes a new snapshot, so texts changed by the
 * handler itself are not mistaken for the player's. The two calls must come in pairs around each
 * handler and may nest.
 */
#include "cli/game_record.hpp"

#include "cli/scenario_file.hpp"
#include "model/demand_generator.hpp"

namespace velisca::cli {

namespace {

template <typename Record>
std::vector<std::string> textsOf(const Record& record)
{
    std::vector<std::string> texts;
    texts.reserve(Record::size);
    for (std::size_t i = 0; i < Record::size; ++i) texts.push_back(record.text(Record::key(i)));
    return texts;
}

}  // namespace

// The first snapshots come from a default scenario and board, so the first press writes what
// differs from those defaults.
GameRecord::GameRecord(std::uint64_t startUpSeed, std::string_view date)
    : scenarioSeen_(textsOf(Scenario())), boardSeen_(textsOf(Board()))
{
    header(startUpSeed, date, false);
    // The callback holds this object's address, so the destructor has to take it back. Seeds set
    // outside a press are ignored.
    demandGenerator::observeReseeds([this](std::uint32_t seed) {
        if (!presses_.empty()) reseeds_.push_back(seed);
    });
}

GameRecord::~GameRecord() { demandGenerator::observeReseeds({}); }

void GameRecord::header(std::uint64_t startUpSeed, std::string_view date, bool replayed)
{
    text_ = "# Velisca: partita registrata\n# " + std::string(replayed ? "ripresa" : "iniziata") + " il " +
            std::string(date) + " con Velisca " + std::string(programVersion) +
            "\n# velisca FILE la rigioca sul tabellone; velisca-cli FILE la rigioca da riga di comando.\n";
    if (!replayed) text_ += "seed " + std::to_string(startUpSeed) + "\n";
    // From zero, the next takeAdded returns the new header and everything after it.
    taken_ = 0;
}

template <typename Record>
void GameRecord::writeChanged(std::string_view prefix, const Record& record, std::vector<std::string>& seen, bool all)
{
    for (std::size_t i = 0; i < Record::size; ++i) {
        const auto key = Record::key(i);
        const std::string& text = record.text(key);
        if (!all && text == seen[i]) continue;
        try {
            checkWritable(prefix, record.name(key), text);
        } catch (const ScriptError& error) {
            // Only the first problem is kept. The text is left out, and the remaining ones are
            // still written.
            if (problem_.empty()) problem_ = error.what();
            continue;
        }
        pending_.append(prefix).append(record.name(key)).append("=").append(text).append("\n");
    }
}

void GameRecord::beforePress(const Game& game, ScriptLine::Kind press)
{
    // A press made while another runs (a click between two days of automatic play) is
    // recorded when it ends, before the press that is still running.
    if (!presses_.empty()) {
        text_ += pending_;
        pending_.clear();
    }
    presses_.push_back(press);
    writeChanged("scenario.", game.scenario, scenarioSeen_, press == ScriptLine::Kind::confirm);
    writeChanged("board.", game.board, boardSeen_, false);
}

void GameRecord::afterPress(const Game& game)
{
    for (const std::uint32_t seed : reseeds_) pending_ += "reseed " + std::to_string(seed) + "\n";
    reseeds_.clear();
    // Without a press under way, back() and pop_back() on the empty vector would be undefined.
    if (presses_.empty()) return;
    pending_.append(pressWord(presses_.back())).append("\n");
    presses_.pop_back();
    text_ += pending_;
    pending_.clear();
    remember(game);
}

// In place: the texts keep their buffers from press to press.
void GameRecord::remember(const Game& game)
{
    for (std::size_t i = 0; i < Scenario::size; ++i) scenarioSeen_[i] = game.scenario.text(Scenario::key(i));
    for (std::size_t i = 0; i < Board::size; ++i) boardSeen_[i] = game.board.text(Board::key(i));
}

void GameRecord::continueFrom(const std::vector<std::string_view>& lines, const Game& game, std::string_view date)
{
    header(0, date, true);
    for (const std::string_view line : lines) text_.append(line).append("\n");
    pending_.clear();
    reseeds_.clear();
    presses_.clear();
    problem_.clear();
    remember(game);
}

std::string_view GameRecord::takeAdded()
{
    // The view points into the record's own buffer, so use it before the record grows again.
    const std::string_view added = std::string_view(text_).substr(taken_);
    taken_ = text_.size();
    return added;
}

}  // namespace velisca::cli
