// SPDX-License-Identifier: GPL-3.0-or-later
// The day book: one row for every day whose clock moved, each exactly the board at the end of
// that day, read back in any order; stopped days, the end of the run, New game and the limit.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "advice/advisor.hpp"
#include "advice/automatic_play.hpp"
#include "model/day_book_csv.hpp"
#include "model/day_step.hpp"
#include "model/demand_generator.hpp"
#include "model/new_game.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

using testing::allTexts;
using testing::errorOf;
using testing::GameFixture;
using enum BoardKey;

VELISCA_PRINT_CASES_BY_NAME

std::vector<std::string> rowTexts(const DayRow& row) { return {row.board.begin(), row.board.end()}; }

struct DayBookRun : GameFixture {
    std::vector<std::vector<std::string>> boardAfterDay;  // the board seen after every day played

    // One day with the advisor, as automatic play does, remembering the board it left.
    void adviseAndStep()
    {
        suggerimentoClick(game);
        step();
    }
    void step()
    {
        const std::string before = text(giorno);
        const std::string error = errorOf([&] { calcoloClick(game); });
        if (text(giorno) != before) boardAfterDay.push_back(allTexts(board()));
        lastError = error;
    }
    std::string lastError;
};

TEST_F(DayBookRun, EveryRowIsTheBoardAtTheEndOfItsDayReadInAnyOrder)
{
    set(ScenarioKey::durata, "1500");
    set(ScenarioKey::TipoVendite, "variabili");
    demandGenerator::seed(11);
    confirmDefault();
    // Typed texts of every kind: a copied order "007", a picker "b", a warehouse order.
    set(ordine_N1, "007");
    set(mag_N2, "b");
    set(ordine_N2, "9");
    set(ordine_Ma, "150");
    step();
    for (int d = 0; d < 1300; ++d) adviseAndStep();  // snapshots and chunks of bytes enough
    set(mag_N3, "tutti");
    step();

    ASSERT_EQ(game.book.size(), boardAfterDay.size());
    ASSERT_EQ(game.book.daysRecorded(), 1302);
    // Sequentially from the first day, and from the middle of a stretch between snapshots.
    DayRow row;
    DayBook::Reader reader = game.book.reader();
    for (std::size_t i = 0; i < boardAfterDay.size(); ++i) {
        ASSERT_TRUE(reader.next(row));
        ASSERT_EQ(rowTexts(row), boardAfterDay[i]) << "day " << i + 1;
        EXPECT_EQ(row.messaggio, "");
    }
    EXPECT_FALSE(reader.next(row));
    DayBook::Reader fromMiddle = game.book.reader(200);
    ASSERT_TRUE(fromMiddle.next(row));
    EXPECT_EQ(rowTexts(row), boardAfterDay[200]);
    // At random, backwards, across the snapshots.
    for (std::size_t i : {1301u, 0u, 127u, 128u, 129u, 255u, 256u, 17u})
        EXPECT_EQ(rowTexts(game.book.row(i)), boardAfterDay[i]) << "day " << i + 1;
    for (std::size_t i = 1300; i >= 37; i -= 37)
        EXPECT_EQ(rowTexts(game.book.row(i)), boardAfterDay[i]) << "day " << i + 1;
    EXPECT_EQ(rowTexts(game.book.lastRow()), allTexts(board()));
    EXPECT_EQ(game.book.lastRow().text(inv_N1), boardAfterDay.back()[static_cast<std::size_t>(inv_N1)]);
    EXPECT_EQ(game.book.row(0).text(inv_N1), "007");
}

TEST_F(DayBookRun, AReaderFollowsTheBookAsItGrows)
{
    set(ScenarioKey::durata, "400");
    confirmDefault();
    DayBook::Reader fromStart = game.book.reader();
    DayRow row;
    EXPECT_FALSE(fromStart.next(row));
    for (int d = 0; d < 256; ++d) adviseAndStep();  // up to the day of the second snapshot
    DayBook::Reader atEnd = game.book.reader(game.book.size());
    for (int d = 0; d < 44; ++d) adviseAndStep();
    ASSERT_EQ(boardAfterDay.size(), 300u);
    for (std::size_t i = 0; i < boardAfterDay.size(); ++i) {
        ASSERT_TRUE(fromStart.next(row));
        ASSERT_EQ(rowTexts(row), boardAfterDay[i]) << "day " << i + 1;
    }
    for (std::size_t i = 256; i < boardAfterDay.size(); ++i) {
        ASSERT_TRUE(atEnd.next(row));
        ASSERT_EQ(rowTexts(row), boardAfterDay[i]) << "day " << i + 1;
    }
    EXPECT_FALSE(atEnd.next(row));
}

TEST_F(DayBookRun, ADayStoppedAfterTheClockMovedHasItsRowWithTheMessageAndTheErrorGoesOn)
{
    confirmDefault();
    set(ordine_N1, "5");
    set(ordine_N2, "abc");
    step();
    EXPECT_EQ(lastError, "''abc'' is not a valid integer value");
    ASSERT_EQ(game.book.size(), 1u);
    const DayRow row = game.book.row(0);
    EXPECT_EQ(rowTexts(row), allTexts(board()));
    EXPECT_EQ(row.text(giorno), "1");
    EXPECT_EQ(row.text(inv_N1), "5");  // shop 1 was dispatched before the error
    EXPECT_EQ(row.messaggio, "''abc'' is not a valid integer value.");
    EXPECT_EQ(row.day.ordinati[DayFacts::at(Node::N1)], 5);
    EXPECT_EQ(row.day.venduti, (std::array<std::int32_t, 4>{}));  // the day never reached its sales
    // The next complete day has no message.
    set(ordine_N2, "0");
    step();
    EXPECT_EQ(game.book.row(1).messaggio, "");
}

struct StoppedDay {
    const char* name;
    std::function<void(testing::GameFixture&)> fault;
    std::string message;
};

class StoppedDays : public testing::GameFixture, public ::testing::WithParamInterface<StoppedDay> {};

// Wherever an error stops a day after its clock moved, the row is the board the error left.
TEST_P(StoppedDays, KeepTheStateTheErrorLeftAndItsMessage)
{
    confirmDefault();
    set(ordine_N2, "12");
    set(ordine_Mb, "40");
    GetParam().fault(*this);
    const std::string error = errorOf([&] { calcoloClick(game); });
    ASSERT_EQ(error + ".", GetParam().message);
    ASSERT_EQ(game.book.size(), 1u);
    const DayRow row = game.book.row(0);
    EXPECT_EQ(rowTexts(row), allTexts(board()));
    EXPECT_EQ(row.messaggio, GetParam().message);
    EXPECT_EQ(rowTexts(game.book.lastRow()), allTexts(board()));
}

INSTANTIATE_TEST_SUITE_P(DayBook, StoppedDays,
                         ::testing::Values(StoppedDay{"OrderBox", [](auto& f) { f.set(ordine_N3, "1,5"); },
                                                      "''1,5'' is not a valid integer value."},
                                           StoppedDay{"TravelTime", [](auto& f) { f.set(ScenarioKey::Viaggio_Mb, "x"); },
                                                      "''x'' is not a valid integer value."},
                                           StoppedDay{"Demand", [](auto& f) { f.set(ScenarioKey::venditemax, "4,5"); },
                                                      "''4,5'' is not a valid integer value."},
                                           StoppedDay{"Price", [](auto& f) { f.set(ScenarioKey::R_pezzo, "1.5"); },
                                                      "'1.5' is not a valid floating point value."},
                                           StoppedDay{"Year", [](auto& f) { f.set(ScenarioKey::anno, "0"); },
                                                      "Floating point division by zero."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayBookRun, TheEndOfTheRunAndAFailureBeforeTheClockGetNoRow)
{
    set(ScenarioKey::durata, "2");
    confirmDefault();
    step();
    step();
    step();
    EXPECT_EQ(host.messages, std::vector<std::string>{"Simulazione Terminata"});
    EXPECT_EQ(game.book.size(), 2u);
    set(ScenarioKey::durata, "2,5");
    step();
    EXPECT_EQ(lastError, "''2,5'' is not a valid integer value");
    EXPECT_EQ(game.book.size(), 2u);
}

TEST_F(DayBookRun, NoRowBeforeTheFirstConfirmationNewGameEmptiesTheBookAndAConfirmationStartsANewOne)
{
    step();
    EXPECT_EQ(game.book.daysRecorded(), 0);
    confirmDefault();
    step();
    step();
    EXPECT_EQ(game.book.row(1).text(giorno), "3");  // the step before the confirmation played day 1
    newGame(game);
    // No day of the last game stays: not its rows, nor its totals or last day.
    EXPECT_EQ(game.book.size(), 0u);
    EXPECT_TRUE(game.book.empty());
    EXPECT_EQ(game.book.totals().sold, (std::array<std::int64_t, 4>{}));
    EXPECT_EQ(game.book.lastNumber(giorno), std::nullopt);
    step();  // no confirmation: no run to record
    EXPECT_EQ(game.book.size(), 0u);
    confirmDefault();
    EXPECT_EQ(game.book.size(), 0u);
    step();
    ASSERT_EQ(game.book.size(), 1u);
    EXPECT_EQ(game.book.row(0).text(giorno), "2");  // day 1 was played after New game, unrecorded
    EXPECT_EQ(rowTexts(game.book.row(0)), allTexts(board()));
}

TEST_F(DayBookRun, BeyondItsLimitTheBookStopsGrowingAndGoesOnCounting)
{
    game.book = DayBook(100);
    confirmDefault();
    for (int d = 0; d < 150; ++d) adviseAndStep();
    const std::size_t bytesAt150 = game.book.bytesInMemory();
    for (int d = 0; d < 50; ++d) adviseAndStep();
    EXPECT_EQ(game.book.size(), 100u);
    EXPECT_TRUE(game.book.full());
    EXPECT_EQ(game.book.daysRecorded(), 200);
    EXPECT_EQ(game.book.totals().days, 200);
    EXPECT_EQ(game.book.bytesInMemory(), bytesAt150);
    EXPECT_EQ(rowTexts(game.book.row(99)), boardAfterDay[99]);
    EXPECT_EQ(rowTexts(game.book.lastRow()), allTexts(board()));
    // The totals count every day: all that was sold in the run.
    std::int64_t sold = 0;
    for (std::int64_t pieces : game.book.totals().sold) sold += pieces;
    EXPECT_EQ(std::to_string(sold), text(Ven_TN));
}

// Texts longer than the room a chunk keeps for a day, on the first day, later and beyond the
// limit, and shops selling more than 255 pieces a day.
TEST_F(DayBookRun, LongTextsAndLargeCountsKeepTheirRows)
{
    game.book = DayBook(40);
    set(ScenarioKey::venditemax, "300");
    for (ScenarioKey stock : {ScenarioKey::Pos_N1, ScenarioKey::Pos_N2, ScenarioKey::Pos_N3, ScenarioKey::Pos_N4})
        set(stock, "5000");
    confirmDefault();
    set(Qm_N1_Ma, std::string(70000, 'x'));
    step();
    for (int d = 0; d < 29; ++d) step();
    set(Qm_N1_Ma, std::string(90000, 'y'));
    set(Qm_N2_Ma, "A long text of its own");
    for (int d = 0; d < 12; ++d) step();
    set(Qm_N1_Ma, std::string(100000, 'z'));
    for (int d = 0; d < 8; ++d) step();

    ASSERT_EQ(game.book.daysRecorded(), 50);
    ASSERT_EQ(game.book.size(), 40u);
    EXPECT_GT(game.book.row(0).day.venduti[0], 255);
    EXPECT_GT(game.book.row(39).day.persi[0], 255);
    DayRow row;
    DayBook::Reader reader = game.book.reader();
    for (std::size_t i = 0; i < game.book.size(); ++i) {
        ASSERT_TRUE(reader.next(row));
        ASSERT_EQ(rowTexts(row), boardAfterDay[i]) << "day " << i + 1;
    }
    for (std::size_t i : {39u, 0u, 30u, 29u, 31u})
        EXPECT_EQ(rowTexts(game.book.row(i)), boardAfterDay[i]) << "day " << i + 1;
    EXPECT_EQ(rowTexts(game.book.lastRow()), allTexts(board()));
    EXPECT_EQ(game.book.lastRow().text(Qm_N1_Ma), std::string(100000, 'z'));
}

TEST_F(DayBookRun, TheTableRebuiltFromTheBookIsTheTableStreamedWhileItGrew)
{
    set(ScenarioKey::durata, "300");
    set(ScenarioKey::TipoVendite, "casuali");
    for (CsvForm form : {CsvForm::game, CsvForm::international}) {
        std::ostringstream streamed;
        DayBookCsvStream stream(streamed, form);
        game.book.setStream(&stream);
        confirmDefault();
        set(ordine_N1, "=SUM(A1)");  // stops the first day
        step();
        set(ordine_N1, "0");
        AutomaticoClick(game);
        game.book.setStream(nullptr);
        std::ostringstream rebuilt;
        writeDayBook(rebuilt, game.book, form);
        EXPECT_EQ(rebuilt.str(), streamed.str());
        EXPECT_NE(streamed.str().find("'=SUM(A1)"), std::string::npos);
        newGame(game);
    }
}

TEST_F(DayBookRun, ADayTakesLittleMemory)
{
    set(ScenarioKey::durata, "20000");
    confirmDefault();
    AutomaticoClick(game);
    const double perDay = static_cast<double>(game.book.bytesInMemory()) / static_cast<double>(game.book.size());
    EXPECT_LE(perDay, 128.0);
}

}  // namespace
}  // namespace velisca
