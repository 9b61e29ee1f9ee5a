// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenshot_class.hpp"

#include <array>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "model/headless_host.hpp"
#include "record/game_record.hpp"
#include "record/lesson_file.hpp"
#include "record/lesson_identity.hpp"
#include "record/lesson_run.hpp"
#include "record/play_line.hpp"
#include "record/record_seal.hpp"

namespace velisca::ui::test {

namespace {

using Kind = record::ScriptLine::Kind;

// How a student plays: a shop orders shopLot pieces once its stock is down to shopPoint and
// its last lot has had time to arrive; a warehouse the same with its own point and lot. Shops 1
// and 2 are supplied by warehouse A, shops 3 and 4 by farShops.
struct Player {
    const char* file;
    int shopPoint;
    int shopLot;
    int warehousePoint;
    int warehouseLot;
    const char* farShops;
    int advisorEvery;  // S on every advisorEvery-th day; 0 for never
    int days;          // days played: fewer than the lesson's when the student left early
};

constexpr std::array players{
    Player{"rossi-anna.txt", 14, 24, 90, 300, "B", 0, 120},
    Player{"bianchi-luca.txt", 8, 12, 60, 160, "B", 0, 120},
    Player{"colombo-sara.txt", 30, 48, 200, 500, "A", 0, 120},
    Player{"esposito-marco.txt", 12, 20, 80, 260, "B", 9, 120},
    Player{"ferrari-giulia.txt", 18, 30, 120, 400, "A", 0, 120},
    Player{"greco-paolo.txt", 16, 24, 100, 300, "B", 0, 47},
    Player{"romano-elena.txt", 10, 36, 140, 240, "B", 0, 120},
    Player{"ricci-davide.txt", 6, 20, 40, 350, "A", 0, 120},
};

// A student at the board with the lesson opened: every press goes through the record as in
// the window, and a confirmation takes the lesson's seed.
class Student {
public:
    Student(const record::Lesson& lesson, std::uint64_t startUpSeed)
        : lesson_(lesson), record_(startUpSeed, "2026-12-21 09:05")
    {
        demandGenerator::forgetQueuedReseeds();
        demandGenerator::seed(startUpSeed);
        const Scenario scenario = record::lessonScenario(lesson);
        for (std::size_t i = 0; i < Scenario::size; ++i)
            game_.scenario.setText(Scenario::key(i), scenario.text(Scenario::key(i)));
        record_.setLesson(record::identityOf(lesson));
    }

    void press(Kind kind)
    {
        record_.beforePress(game_, kind);
        if (kind == Kind::confirm)
            if (const auto seed = record::beginRun(&lesson_.rules)) record_.seededBeforePress(*seed);
        bool failed = false;
        try {
            record::ScriptLine line;
            line.kind = kind;
            record::playLine(game_, line);
        } catch (const GameError&) {
            failed = true;
        }
        record_.afterPress(game_, failed);
    }

    void play(const Player& player)
    {
        using enum BoardKey;
        press(Kind::confirm);
        const Scenario& scenario = game_.scenario;
        const bool farFromB = player.farShops[0] == 'B';
        game_.board.setText(mag_N3, player.farShops);
        game_.board.setText(mag_N4, player.farShops);
        struct Node {
            BoardKey stock;
            BoardKey order;
            int point;
            int lot;
            int transit;
            int lastOrder = -1000;
        };
        const int nearShops = scenario.whole(ScenarioKey::viaggio_N1_Ma);
        const int farShops = scenario.whole(farFromB ? ScenarioKey::viaggio_N3_Mb : ScenarioKey::viaggio_N3_Ma);
        std::array nodes{
            Node{Pos_Ma, ordine_Ma, player.warehousePoint, player.warehouseLot, scenario.whole(ScenarioKey::Viaggio_Ma)},
            Node{Pos_Mb, ordine_Mb, player.warehousePoint, player.warehouseLot, scenario.whole(ScenarioKey::Viaggio_Mb)},
            Node{Pos_N1, ordine_N1, player.shopPoint, player.shopLot, nearShops},
            Node{Pos_N2, ordine_N2, player.shopPoint, player.shopLot, nearShops},
            Node{Pos_N3, ordine_N3, player.shopPoint, player.shopLot, farShops},
            Node{Pos_N4, ordine_N4, player.shopPoint, player.shopLot, farShops},
        };
        // A warehouse that supplies no shop orders nothing.
        if (!farFromB) nodes[1].point = -1;
        for (int day = 0; day < player.days; ++day) {
            if (player.advisorEvery > 0 && day % player.advisorEvery == 0) {
                press(Kind::advise);
            } else {
                for (Node& node : nodes)
                    if (game_.board.whole(node.stock) <= node.point && day - node.lastOrder > node.transit) {
                        game_.board.setText(node.order, std::to_string(node.lot));
                        node.lastOrder = day;
                    }
            }
            press(Kind::step);
        }
    }

    const std::string& recordText() const { return record_.text(); }

private:
    const record::Lesson& lesson_;
    HeadlessHost host_;
    Game game_{host_};
    record::GameRecord record_;
};

}  // namespace

std::vector<std::filesystem::path> writeClassOfLesson(const std::filesystem::path& lesson,
                                                      const std::filesystem::path& folder)
{
    const record::Lesson read = record::readLessonFile(record::ScriptFile::read(lesson.string()));
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> files;
    const auto savedAt = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(20);
    const int durata = record::lessonScenario(read).whole(ScenarioKey::durata);
    std::uint64_t startUpSeed = 81'734;
    for (const Player& player : players) {
        Student student(read, startUpSeed += 977);
        student.play(player);
        // A game played to the end is saved whole; the one left early never got its closing line.
        std::string text = student.recordText();
        if (player.days >= durata) text += record::closingLineOf(text);
        const std::filesystem::path file = folder / player.file;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) throw std::runtime_error("cannot write " + file.string());
        std::filesystem::last_write_time(file, savedAt);
        files.push_back(file);
    }
    return files;
}

}  // namespace velisca::ui::test
