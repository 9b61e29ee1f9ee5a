// SPDX-License-Identifier: GPL-3.0-or-later
// The summary of a run and of the advisor's twin beside it, from their day books.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/day_step.hpp"
#include "model/run_summary.hpp"
#include "game_fixture.hpp"

namespace velisca {
namespace {

using testing::GameFixture;
using enum BoardKey;

struct RunSummaryTest : GameFixture {
    std::map<std::string, std::string> lines()
    {
        std::map<std::string, std::string> byName;
        for (const SummaryLine& line : summaryLines(summarize(game.book, &game.twin->book())))
            byName[line.name] = line.value;
        return byName;
    }
};

// Shop 1 starts with 5 pieces and meets 4 a day: it sells 4, then 1 and loses 3, then loses 4.
TEST_F(RunSummaryTest, FiguresOfAShortRun)
{
    set(ScenarioKey::durata, "3");
    set(ScenarioKey::Pos_N1, "5");
    confirmDefault();
    set(ordine_Ma, "100");
    for (int d = 0; d < 3; ++d) calcoloClick(game);
    auto s = lines();
    EXPECT_EQ(s["giorni"], "3");
    EXPECT_EQ(s["Profitto"], text(Profitto));
    EXPECT_EQ(s["Ricavi"], text(Ric_TN));
    EXPECT_EQ(s["Costo_ordini"], "160");
    EXPECT_EQ(s["Costo_mantenimento"], text(Mant_TN));
    EXPECT_EQ(s["domanda"], "48");
    EXPECT_EQ(s["venduti"], "41");
    EXPECT_EQ(s["persi"], "7");
    EXPECT_EQ(s["livello_servizio"], "85,42");  // 41 ÷ 48
    EXPECT_EQ(s["venduti_N1"], "5");
    EXPECT_EQ(s["persi_N1"], "7");
    EXPECT_EQ(s["livello_servizio_N1"], "41,67");
    EXPECT_EQ(s["livello_servizio_N2"], "100");
    EXPECT_EQ(s["scorta_media_N1"], "0,33");  // 1, 0, 0
    EXPECT_EQ(s["scorta_media_N2"], "12");    // 16, 12, 8
    EXPECT_EQ(s["scorta_media_Ma"], "120");
    EXPECT_EQ(s["ordini_Ma"], "1");
    EXPECT_EQ(s["quantita_media_Ma"], "100");
    EXPECT_EQ(s["Qm_Ma"], "218");
    EXPECT_EQ(s["ordini_N1_Ma"], "0");
    EXPECT_EQ(s["quantita_media_N1_Ma"], "");  // no order, no average
    EXPECT_EQ(s["Ricavi"], "4100");
    EXPECT_EQ(s["incidenza_ordini"], "3,9");  // 160 ÷ 4100, in percent
    // The twin cannot order in a run this short: it saves the order cost and its holding.
    EXPECT_EQ(s["Costo_ordini_consigliere"], "0");
    EXPECT_EQ(s["venduti_consigliere"], "41");
    EXPECT_EQ(s["Costo_ordini_differenza"], "-160");
    EXPECT_EQ(s["venduti_differenza"], "0");
    // The same pieces sold cost the same; the twin meets the player's demand.
    EXPECT_EQ(s["Costo_acquisto_differenza"], "0");
    EXPECT_EQ(s["domanda_differenza"], "0");
    EXPECT_EQ(s["Profitto_consigliere"], game.twin->board().text(Profitto));
}

TEST_F(RunSummaryTest, NamesInPrintOrderWithTheFixedOnes)
{
    const std::vector<std::string> names = summaryNames();
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(names.front(), "Profitto");
    const auto position = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    for (const char* fixed : {"Profitto", "venduti", "persi", "livello_servizio", "Profitto_consigliere",
                              "venduti_consigliere", "persi_consigliere", "livello_servizio_consigliere"})
        EXPECT_LT(position(fixed), static_cast<std::ptrdiff_t>(names.size())) << fixed;
    EXPECT_LT(position("livello_servizio"), position("Profitto_consigliere"));
    EXPECT_LT(position("Profitto_consigliere"), position("Profitto_differenza"));
    EXPECT_EQ(position("quantita_media_N2_Mb") + 1, position("Qm_N2_Mb"));
    // Every name once.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST_F(RunSummaryTest, BeforeAnyDayTheFiguresAreEmptyOrZero)
{
    const auto s = summaryLines(summarize(game.book, nullptr));
    for (const SummaryLine& line : s)
        EXPECT_TRUE(line.value.empty() || line.value == "0") << line.name << '=' << line.value;
}

}  // namespace
}  // namespace velisca
