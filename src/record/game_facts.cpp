// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/game_facts.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "advice/twin_run.hpp"
#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "model/headless_host.hpp"
#include "model/readings.hpp"
#include "plan/plan_problem.hpp"
#include "plan/played_orders.hpp"
#include "record/italian_reasons.hpp"
#include "record/lesson_file.hpp"
#include "record/lesson_run.hpp"
#include "record/play_line.hpp"
#include "record/script_file.hpp"

namespace velisca::record {

namespace {

// The board values a player types into: the six order boxes and the four warehouse pickers.
// A record that sets any other board value was not made on the board.
bool playerTypesInto(BoardKey key)
{
    using enum BoardKey;
    switch (key) {
    case ordine_Ma:
    case ordine_Mb:
    case ordine_N1:
    case ordine_N2:
    case ordine_N3:
    case ordine_N4:
    case mag_N1:
    case mag_N2:
    case mag_N3:
    case mag_N4: return true;
    default: return false;
    }
}

ScenarioTextsInOrder textsOf(const Scenario& scenario)
{
    ScenarioTextsInOrder texts;
    for (std::size_t i = 0; i < Scenario::size; ++i) texts[i] = scenario.text(Scenario::key(i));
    return texts;
}

// The profit each day of a book ended with ("#.##"; an empty text is no profit at all), and the
// days an error stopped.
std::vector<double> profitByDay(const DayBook& book, std::vector<std::int64_t>* stoppedDays = nullptr)
{
    std::vector<double> profits;
    profits.reserve(book.size());
    DayBook::Reader reader = book.reader(0);
    DayRow row;
    double last = 0;
    while (reader.next(row)) {
        if (stoppedDays && !row.messaggio.empty())
            stoppedDays->push_back(tryReadWhole(row.text(BoardKey::giorno)).value_or(std::int64_t(profits.size()) + 1));
        const std::string& text = row.text(BoardKey::Profitto);
        if (text.empty()) {
            last = 0;
        } else if (const auto amount = tryReadMoney(text)) {
            last = double(amount->ticks()) / double(Money::ticksPerUnit);
        }
        profits.push_back(last);
    }
    return profits;
}

// The scenario as a run's last day found it: the texts it was confirmed with and those set since.
Scenario scenarioOfRun(const ScenarioTextsInOrder& confirmed,
                       const std::vector<std::pair<ScenarioKey, std::string>>& textsDuringRun)
{
    Scenario scenario;
    for (std::size_t i = 0; i < Scenario::size; ++i) scenario.setText(Scenario::key(i), confirmed[i]);
    for (const auto& [key, text] : textsDuringRun) scenario.setText(key, text);
    return scenario;
}

// A count as a teacher reads it, the thousands apart: "100.000".
std::string withThousands(std::int64_t count)
{
    std::string digits = std::to_string(count);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > (digits[0] == '-' ? 1 : 0); at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return digits;
}

// Removes the replay's listener from the thread's generator, whatever ends the replay.
struct ReseedCount {
    std::uint64_t taken = 0;
    ReseedCount()
    {
        demandGenerator::observeReseeds([this](std::uint32_t) { ++taken; });
    }
    ~ReseedCount() { demandGenerator::observeReseeds({}); }
    ReseedCount(const ReseedCount&) = delete;
    ReseedCount& operator=(const ReseedCount&) = delete;
};

// One run of the file: from a confirmation or a "Nuova" to the next.
struct Run {
    ScenarioTextsInOrder scenario;
    std::vector<std::pair<ScenarioKey, std::string>> textsDuringRun;
    int advisorRuns = 0;
    std::optional<std::int64_t> automaticFrom;
};

// The demand each day of a run met, as the best plan of the run meets it: of the days played.
std::vector<GivenDemand> demandOfRun(const Run& run, const DayBook& book)
{
    std::vector<GivenDemand> demand;
    try {
        demand = plan::demandOfRun(scenarioOfRun(run.scenario, run.textsDuringRun), &book);
    } catch (const GameError&) {
        // A scenario whose length does not read: its plan gives the game's reason.
        return {};
    }
    const auto days = static_cast<std::size_t>(std::max<std::int64_t>(book.daysRecorded(), 0));
    if (demand.size() > days) demand.resize(days);
    return demand;
}

class Replay {
public:
    Replay(GameFacts& facts, std::int64_t dayLimit) : facts_(facts), dayLimit_(dayLimit), game_(host_)
    {
        run_.scenario = textsOf(game_.scenario);
        demandGenerator::forgetQueuedReseeds();
        demandGenerator::reseedFromClockFromNowOn();
        demandGenerator::seed(0);
    }

    void play(const ScriptFile& script)
    {
        bool anyPress = false;
        bool onlyScenarioLines = true;
        bool anyScenarioLine = false;
        for (const NumberedLine numbered : script.lines()) {
            line_ = numbered.number;
            ScriptLine line;
            try {
                line = script.read(numbered);
            } catch (const ScriptFileError& error) {
                return fail(italianReasonOf(error));
            }
            if (line.kind != ScriptLine::Kind::nothing && line.kind != ScriptLine::Kind::scenarioText &&
                line.kind != ScriptLine::Kind::lessonField)
                onlyScenarioLines = false;
            anyScenarioLine = anyScenarioLine || line.kind == ScriptLine::Kind::scenarioText;
            anyPress = anyPress || line.isPress();
            if (line.isPress()) takePendingTexts(line.kind);
            if (!before(line)) return;
            try {
                playLine(game_, line);
            } catch (const GameError&) {
                // A move the game refused, as its error box did: the day book keeps the message.
            }
            // A "casuali" day without a seed to take draws from the clock, unless a lesson seeded
            // the run: then its days reseed from the lesson's seed, the same at every replay.
            if (!seededRun_ && reseeds_.taken > reseedsQueued_)
                return fail("un giorno «casuali» senza il suo seme (reseed): la partita non si rigioca uguale");
        }
        line_ = 0;
        if (onlyScenarioLines && lesson_) return fail("è una lezione, non una partita registrata");
        if (onlyScenarioLines && anyScenarioLine) return fail("è uno scenario, non una partita registrata");
        if (!anyPress) return fail("non è una partita registrata: nessuna mossa");
        endRun();
        if (!described_) return fail("nessun giorno giocato");
        facts_.scenario = std::move(described_->scenario);
        facts_.textsDuringRun = std::move(described_->textsDuringRun);
        facts_.advisorRuns = described_->advisorRuns;
        facts_.automaticFrom = described_->automaticFrom;
    }

    void fail(std::string reason)
    {
        facts_.problem = line_ > 0 ? "riga " + std::to_string(line_) + ": " + reason : std::move(reason);
        facts_.problemLine = line_;
    }

    long line() const { return line_; }
    // The lesson a script's own lesson fields name, with the scenario it first confirmed.
    const std::optional<LessonIdentity>& scriptLesson() const { return scriptLesson_; }

private:
    // What a line tells before it is played; false when the replay stops there.
    bool before(const ScriptLine& line)
    {
        using Kind = ScriptLine::Kind;
        switch (line.kind) {
        case Kind::boardText:
            if (const auto key = game_.board.find(line.name); key && !playerTypesInto(*key)) {
                fail("board." + std::string(line.name) +
                     " non è una casella che il giocatore scrive: la partita è stata modificata");
                return false;
            }
            break;
        case Kind::scenarioText:
            if (const auto key = game_.scenario.find(line.name))
                pendingTexts_.emplace_back(*key, std::string(line.text));
            break;
        case Kind::lessonField:
            if (!lesson_) lesson_.emplace();
            try {
                applyLessonField(*lesson_, line.name, line.text);
            } catch (const ScriptError& error) {
                fail(italianReasonText(error.what()));
                return false;
            }
            break;
        case Kind::confirm:
        case Kind::newGame:
            // A lesson that fixes a seed starts the run's demand from it, as velisca-cli does.
            if (line.kind == Kind::confirm) {
                seededRun_ = beginRun(lesson_ ? &lesson_->rules : nullptr).has_value();
                // A script that is a lesson with its moves names the lesson it confirms.
                if (lesson_ && !scriptLesson_)
                    scriptLesson_ = LessonIdentity{lesson_->title, lessonFingerprint(game_.scenario)};
            }
            endRun();
            run_.scenario = textsOf(game_.scenario);
            if (line.kind == Kind::confirm) facts_.confirmations.push_back(run_.scenario);
            break;
        case Kind::advise:
            if (game_.book.recording()) ++run_.advisorRuns;
            break;
        case Kind::automatic: return beforeAutomaticPlay();
        case Kind::step: return countDays(1);
        case Kind::reseed: ++reseedsQueued_; break;
        default: break;
        }
        return true;
    }

    // The scenario texts set before a press: a confirmation's own (its scenario is kept whole),
    // or texts changed while a run goes on.
    void takePendingTexts(ScriptLine::Kind press)
    {
        if (press != ScriptLine::Kind::confirm && game_.book.recording())
            for (auto& text : pendingTexts_) run_.textsDuringRun.push_back(std::move(text));
        pendingTexts_.clear();
    }

    bool beforeAutomaticPlay()
    {
        const auto giorno = tryReadWhole(game_.board.text(BoardKey::giorno));
        const auto durata = tryReadWhole(game_.scenario.text(ScenarioKey::durata));
        if (!giorno || !durata || *durata <= *giorno) return true;  // plays nothing, or stops at once
        if (game_.book.recording() && !run_.automaticFrom) run_.automaticFrom = std::int64_t{*giorno} + 1;
        return countDays(std::int64_t{*durata} - *giorno);
    }

    bool countDays(std::int64_t days)
    {
        daysInAll_ += days;
        if (daysInAll_ <= dayLimit_) return true;
        fail("la partita gioca più di " + withThousands(dayLimit_) + " giorni: non è una partita di classe");
        return false;
    }

    // The run so far ends (a confirmation, "Nuova" or the end of the file): if it played any
    // day, it is the game described, unless a later run plays days too. A "Nuova" pressed after
    // the last day (to look, before saving) does not hide the game played.
    void endRun()
    {
        const DayBook& book = game_.book;
        if (!book.empty()) {
            const DayBook* advisor = game_.twin ? &game_.twin->book() : nullptr;
            facts_.summary = summarize(book, advisor);
            facts_.days = book.daysRecorded();
            facts_.stoppedDays.clear();
            facts_.profit = profitByDay(book, &facts_.stoppedDays);
            facts_.advisorProfit = advisor ? profitByDay(*advisor) : std::vector<double>();
            facts_.demand = demandOfRun(run_, book);
            facts_.orders = plan::playedOrders(book);
            facts_.durata = tryReadWhole(game_.scenario.text(ScenarioKey::durata));
            const auto giorno = tryReadWhole(book.lastText(BoardKey::giorno));
            facts_.finished = facts_.durata && giorno && *giorno >= *facts_.durata;
            // Every run that played a day before the one described was a game started again.
            if (described_) ++facts_.restarts;
            described_ = run_;
        }
        run_ = Run();
        run_.scenario = textsOf(game_.scenario);
    }

    GameFacts& facts_;
    std::int64_t dayLimit_;
    HeadlessHost host_;
    Game game_;
    ReseedCount reseeds_;
    std::uint64_t reseedsQueued_ = 0;
    std::int64_t daysInAll_ = 0;
    long line_ = 0;
    std::vector<std::pair<ScenarioKey, std::string>> pendingTexts_;
    std::optional<Lesson> lesson_;
    std::optional<LessonIdentity> scriptLesson_;
    bool seededRun_ = false;
    Run run_;
    std::optional<Run> described_;
};

// The whole text of a plain file no larger than a recorded game can be.
std::optional<std::string> readPlainFile(const std::string& path, GameFacts& facts)
{
    const auto refuse = [&](std::string reason) {
        facts.problem = std::move(reason);
        return std::nullopt;
    };
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return refuse(italianReasonText("cannot be opened: " + std::string(std::strerror(errno))));
    if (S_ISDIR(status.st_mode)) return refuse("è una cartella, non una partita");
    if (!S_ISREG(status.st_mode)) return refuse("non è un file normale (una pipe, un dispositivo): non è una partita");
    if (status.st_size > largestRecordedGame)
        return refuse("è troppo grande per una partita registrata (" + std::to_string(status.st_size / (1024 * 1024)) +
                      " MB, al più " + std::to_string(largestRecordedGame / (1024 * 1024)) + " MB)");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return refuse(italianReasonText("cannot be opened: " + std::string(std::strerror(errno))));
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return refuse(italianReasonText("cannot be read: " + std::string(std::strerror(error))));
        }
        // A file that grows while it is read is read no further than a recorded game can be.
        if (text.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(largestRecordedGame)) {
            ::close(fd);
            return refuse("è troppo grande per una partita registrata");
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

}  // namespace

std::vector<double> cumulativeProfit(const DayBook& book) { return profitByDay(book); }

GameFacts replayGameText(const std::string& name, std::string text, std::int64_t dayLimit)
{
    GameFacts facts;
    facts.file = name;
    const bool endsWithLineEnd = text.empty() || text.back() == '\n';
    const long lastLine = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n')) - (endsWithLineEnd ? 1 : 0);
    facts.lesson = lessonOfRecord(text);
    facts.record = recordStateOf(text);
    try {
        const ScriptFile script = ScriptFile::ofText(name, std::move(text));
        Replay replay(facts, dayLimit);
        replay.play(script);
        if (!facts.lesson) facts.lesson = replay.scriptLesson();
    } catch (const ScriptFileError& error) {
        facts.problemLine = error.line();
        facts.problem =
            (error.line() > 0 ? "riga " + std::to_string(error.line()) + ": " : std::string()) + italianReasonOf(error);
    }
    facts.problemAtEnd = !facts.replayed() && !endsWithLineEnd && facts.problemLine == lastLine;
    if (facts.replayed()) {
        Scenario confirmed;
        for (std::size_t i = 0; i < Scenario::size; ++i) confirmed.setText(Scenario::key(i), facts.scenario[i]);
        facts.fingerprint = lessonFingerprint(confirmed);
    } else {
        facts.summary = RunSummary();
        facts.profit.clear();
        facts.advisorProfit.clear();
        facts.demand.clear();
    }
    return facts;
}

GameFacts replayGameFile(const std::string& path, std::int64_t dayLimit)
{
    GameFacts facts;
    facts.file = path;
    std::optional<std::string> text = readPlainFile(path, facts);
    if (!text) return facts;
    return replayGameText(path, std::move(*text), dayLimit);
}

}  // namespace velisca::record
