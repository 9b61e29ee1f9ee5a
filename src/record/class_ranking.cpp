// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/class_ranking.hpp"

#include <algorithm>
#include <map>

#include "plan/best_plan_summary.hpp"
#include "record/class_best_plans.hpp"

namespace velisca::record {

namespace {

std::string times(int count, const char* one, const char* many)
{
    return std::to_string(count) + (count == 1 ? one : many);
}

// The scenario values whose texts leave the lesson's, at a confirmation or during the run.
std::vector<std::string> changedTexts(const GameFacts& game, const ScenarioTextsInOrder& lesson)
{
    std::vector<bool> changed(scenarioSize, false);
    for (const ScenarioTextsInOrder& confirmed : game.confirmations)
        for (std::size_t i = 0; i < scenarioSize; ++i)
            if (confirmed[i] != lesson[i]) changed[i] = true;
    for (const auto& [key, text] : game.textsDuringRun)
        if (text != lesson[static_cast<std::size_t>(key)]) changed[static_cast<std::size_t>(key)] = true;
    std::vector<std::string> names;
    const Scenario names_of;
    for (std::size_t i = 0; i < scenarioSize; ++i)
        if (changed[i]) names.emplace_back(names_of.name(Scenario::key(i)));
    return names;
}

std::string listed(const std::vector<std::string>& items, std::size_t most)
{
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < most; ++i) text += (i ? ", " : "") + items[i];
    if (items.size() > most) text += ", …";
    return text;
}

std::string daysOf(const GameFacts& game)
{
    std::string days = std::to_string(game.days);
    if (game.durata) days += " di " + std::to_string(*game.durata);
    return days;
}

// What helped the run, cut it short or started it again: a game with none of these is clean.
void addHelpFlags(const GameFacts& game, ClassRow& row)
{
    // A record without its closing line was cut short (the game closed, a copy broken off).
    if (game.record == RecordState::incomplete) row.flags.push_back("registrazione incompleta");
    if (!game.finished) row.flags.push_back("incompleta: " + daysOf(game) + " giorni");
    if (game.advisorRuns > 0) row.flags.push_back("consigliere: " + times(game.advisorRuns, " volta", " volte"));
    if (game.automaticFrom) row.flags.push_back("automatica dal giorno " + std::to_string(*game.automaticFrom));
    if (game.restarts > 0) row.flags.push_back("ricominciata " + times(game.restarts, " volta", " volte"));
    row.clean = row.flags.empty();
}

void addStoppedDays(const GameFacts& game, ClassRow& row)
{
    if (game.stoppedDays.empty()) return;
    std::vector<std::string> days;
    for (const std::int64_t day : game.stoppedDays) days.push_back(std::to_string(day));
    row.flags.push_back((days.size() == 1 ? "errore nel giorno " : "errore nei giorni ") + listed(days, 5));
}

// What most of the games share (a key of theirs); among equals the smallest key, so that the
// order of the files changes nothing; none when no game has a key.
template <typename Key, typename KeyOf>
std::optional<Key> mostShared(const std::vector<GameFacts>& games, KeyOf keyOf)
{
    std::map<Key, int> count;
    for (const GameFacts& game : games)
        if (game.replayed())
            if (const std::optional<Key> key = keyOf(game)) ++count[*key];
    const Key* best = nullptr;
    int bestCount = 0;
    for (const auto& [key, c] : count)
        if (c > bestCount) {
            best = &key;
            bestCount = c;
        }
    if (!best) return std::nullopt;
    return *best;
}

using LessonKey = std::pair<std::string, std::string>;  // title, fingerprint

std::optional<LessonKey> claimedLesson(const GameFacts& game)
{
    if (!game.lesson) return std::nullopt;
    return LessonKey{game.lesson->title, game.lesson->fingerprint};
}

// The class's lesson and its scenario. The lesson is the one most games say they were played
// from; its scenario is that of a game that confirmed the lesson's own (their fingerprints agree,
// which the replay found). Among games that name no lesson, the scenario most of them started
// with stands for the lesson.
struct ClassLesson {
    std::optional<LessonKey> named;
    std::optional<ScenarioTextsInOrder> scenario;
};

ClassLesson lessonOf(const std::vector<GameFacts>& games)
{
    ClassLesson lesson;
    lesson.named = mostShared<LessonKey>(games, claimedLesson);
    if (lesson.named) {
        for (const GameFacts& game : games)
            if (game.replayed() && game.fingerprint == lesson.named->second) {
                lesson.scenario = game.scenario;
                break;
            }
        if (!lesson.scenario)
            lesson.scenario = mostShared<ScenarioTextsInOrder>(games, [&](const GameFacts& g) {
                return claimedLesson(g) == lesson.named ? std::optional(g.scenario) : std::nullopt;
            });
    } else {
        lesson.scenario =
            mostShared<ScenarioTextsInOrder>(games, [](const GameFacts& g) { return std::optional(g.scenario); });
    }
    return lesson;
}

}  // namespace

std::string joinedFlags(const ClassRow& row)
{
    std::string text;
    for (const std::string& flag : row.flags) text += (text.empty() ? "" : " · ") + flag;
    return text;
}

ClassRanking rankClass(const std::vector<GameFacts>& games)
{
    ClassRanking ranking;
    const ClassLesson lesson = lessonOf(games);
    ranking.lesson = lesson.scenario;
    if (lesson.named) ranking.lessonTitle = lesson.named->first;
    std::vector<ClassRow> ranked, apart, broken;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const GameFacts& game = games[i];
        ClassRow row;
        row.game = i;
        if (game.lesson) row.lesson = game.lesson->title;
        if (!game.replayed()) {
            broken.push_back(std::move(row));
            continue;
        }
        row.days = daysOf(game);
        row.profit = game.summary.player.profit;
        if (game.summary.advisor) row.advisorProfit = game.summary.advisor->profit;
        if (game.best && game.best->profit) {
            row.bestProfit = game.best->profit;
            row.share = plan::shareOfBest(row.profit.value_or(Money()), *game.best->profit);
        }
        // A game that names another lesson than the class's is that lesson's, whatever its texts.
        const bool otherLesson = lesson.named && game.lesson && claimedLesson(game) != lesson.named;
        // A game that names no lesson but played the lesson's very scenario is the lesson's.
        if (lesson.named && !game.lesson && game.fingerprint == lesson.named->second) row.lesson = lesson.named->first;
        const std::vector<std::string> changed =
            otherLesson || !ranking.lesson ? std::vector<std::string>() : changedTexts(game, *ranking.lesson);
        // A record changed since the game wrote it is ranked against nobody.
        const bool modified = game.record == RecordState::modified;
        row.standing = changed.empty() && !otherLesson && !modified ? Standing::ranked : Standing::apart;
        if (modified) row.flags.push_back("registrazione modificata");
        if (otherLesson) row.flags.push_back("altra lezione: " + game.lesson->title);
        if (!changed.empty()) row.flags.push_back("scenario cambiato: " + listed(changed, 8));
        addHelpFlags(game, row);
        addStoppedDays(game, row);
        if (game.best && !game.best->problem.empty())
            row.flags.push_back("il meglio possibile non si calcola: " + game.best->problem);
        (row.standing == Standing::ranked ? ranked : apart).push_back(std::move(row));
    }
    // Games on different demand compare by the share of the best they reached; among equal
    // shares (games of one demand reach them in profit order) the higher profit first.
    std::stable_sort(ranked.begin(), ranked.end(), [](const ClassRow& a, const ClassRow& b) {
        if (a.clean != b.clean) return a.clean;
        if (a.share.has_value() != b.share.has_value()) return a.share.has_value();
        if (a.share && *a.share != *b.share) return *a.share > *b.share;
        if (a.profit && b.profit) return *a.profit > *b.profit;
        return a.profit.has_value() && !b.profit.has_value();
    });
    int place = 0;
    for (ClassRow& row : ranked) row.place = ++place;
    for (auto* part : {&ranked, &apart, &broken})
        for (ClassRow& row : *part) ranking.rows.push_back(std::move(row));
    return ranking;
}

}  // namespace velisca::record
