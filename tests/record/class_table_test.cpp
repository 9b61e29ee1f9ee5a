// SPDX-License-Identifier: GPL-3.0-or-later
// The class table bounds its work: a game that plays past the limit of days stops there, with
// its file and line in errore, and the others are ranked as ever.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "record/class_table.hpp"
#include "scratch_folder.hpp"

namespace velisca::cli {
namespace {

using ClassTableLimit = test::ScratchFolder;

TEST_F(ClassTableLimit, AGameWithoutEndStopsAtTheLimitAndTheOthersAreRanked)
{
    std::ofstream(dir / "senza-fine.txt") << "scenario.durata=2147483647\nconfirm\nauto\n";
    std::ofstream(dir / "breve.txt") << "scenario.durata=20\nconfirm\nauto\n";
    std::string steps = "scenario.durata=2147483647\nconfirm\n";
    for (int day = 0; day < 40; ++day) steps += "step\n";
    std::ofstream(dir / "passi.txt") << steps;
    std::ostringstream table;
    const std::vector<std::string> files = {(dir / "senza-fine.txt").string(), (dir / "passi.txt").string(),
                                            (dir / "breve.txt").string()};
    EXPECT_EQ(writeClassTable(table, files, CsvForm::game, 30), 2);
    const std::string text = table.str();
    const std::string stopped = ": plays past 30 days, as many as the day book keeps: the game was stopped there\r\n";
    EXPECT_NE(text.find((dir / "senza-fine.txt").string() + ":3" + stopped), std::string::npos) << text;
    EXPECT_NE(text.find((dir / "passi.txt").string() + ":33" + stopped), std::string::npos) << text;
    // The whole game first, the stopped ones after it without figures.
    const auto firstRow = text.find("\r\n") + 2;
    EXPECT_EQ(text.compare(firstRow, files[2].size() + 1, files[2] + ";"), 0) << text;
}

}  // namespace
}  // namespace velisca::cli
