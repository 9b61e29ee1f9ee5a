// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_games.hpp"

#include <fstream>

#include "bench_host.hpp"
#include "model/demand_generator.hpp"
#include "model/errors.hpp"
#include "record/game_record.hpp"
#include "record/play_line.hpp"

namespace velisca::bench {

namespace {

using Kind = record::ScriptLine::Kind;

// One simulated player, whose buttons all go through press so that the record is told of each one.
// The host is declared before the game because the game is built from it.
struct Student {
    BenchHost host;
    Game game{host};
    record::GameRecord record;

    explicit Student(std::uint64_t seed) : record(seed, "2026-12-21 09:00")
    {
        // The generator outlives each student, so reseeds still queued are dropped before this
        // game's own seed is set.
        demandGenerator::forgetQueuedReseeds();
        demandGenerator::seed(seed);
    }
    void press(Kind kind)
    {
        record.beforePress(game, kind);
        bool failed = false;
        try {
            record::ScriptLine line;
            line.kind = kind;
            record::playLine(game, line);
        } catch (const GameError&) {
            // A GameError still reaches afterPress, marked as failed; any other exception leaves
            // press before that call.
            failed = true;
        }
        record.afterPress(game, failed);
    }
};

}  // namespace

std::vector<std::string> writeClassGames(const std::filesystem::path& folder, int count, int days, bool ownDemand)
{
    std::filesystem::create_directories(folder);
    std::vector<std::string> files;
    for (int s = 0; s < count; ++s) {
        Student student(std::uint64_t(1000 + s));
        Scenario& scenario = student.game.scenario;
        scenario.setText(ScenarioKey::durata, std::to_string(days));
        if (ownDemand || s % 4 == 3) scenario.setText(ScenarioKey::TipoVendite, "variabili");
        student.press(Kind::confirm);
        const int lot = 10 + s % 9;
        // One student in five stops early: with 365 days, s = 4 plays 121 by hand and leaves 244
        // to automatic play.
        const int handDays = s % 5 == 4 ? days / 3 : days;
        for (int d = 0; d < handDays; ++d) {
            Board& board = student.game.board;
            // Advice comes before typing, so where both fall, as on day 22 for s = 2, the typed
            // lot replaces the advised shop orders.
            if (s % 5 == 2 && d % 11 == 0) student.press(Kind::advise);
            if (d % 30 == 0) {
                board.setText(BoardKey::ordine_Ma, std::to_string(150 + 10 * (s % 7)));
                board.setText(BoardKey::ordine_Mb, std::to_string(150 + 10 * (s % 5)));
            }
            if (d % 4 == s % 4) {
                // Successive order days alternate the warehouse: for s = 1, day 1 names A, day 5 B
                // and day 9 A.
                board.setText(BoardKey::mag_N3, d % 8 < 4 ? "A" : "B");
                for (BoardKey order :
                     {BoardKey::ordine_N1, BoardKey::ordine_N2, BoardKey::ordine_N3, BoardKey::ordine_N4})
                    board.setText(order, std::to_string(lot));
            }
            student.press(Kind::step);
        }
        if (handDays < days) student.press(Kind::automatic);
        const std::filesystem::path file = folder / ("studente-" + std::to_string(s + 1) + ".txt");
        std::ofstream(file, std::ios::binary) << student.record.text();
        files.push_back(file.string());
    }
    return files;
}

}  // namespace velisca::bench
