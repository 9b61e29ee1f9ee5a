// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzer's seed corpus and every input it found a fault with, played again through the
// script interpreter: no line refused, no message that is not one of the game's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/checked_runner.hpp"
#include "fuzz/fuzz_script.hpp"
#include "fuzz/system_messages.hpp"
#include "quiet_host.hpp"

namespace velisca::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzCorpus, PlaysWithOnlyTheGamesMessages)
{
    const auto inputs = filesIn(VELISCA_FUZZ_CORPUS);
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        fuzz::FuzzScript script;
        EXPECT_EQ(script.play(contentsOf(input)), std::nullopt) << input.filename();
    }
}

// Each regression is a script, one line each, as the fuzzer played it.
class FuzzRegression : public ::testing::TestWithParam<fs::path> {};

TEST_P(FuzzRegression, ReplaysWithOnlyTheGamesMessages)
{
    std::ifstream in(GetParam(), std::ios::binary);
    fuzz::CheckedRunner runner;
    std::string line;
    while (std::getline(in, line)) {
        const auto problem = runner.run(line);
        ASSERT_EQ(problem, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Found, FuzzRegression, ::testing::ValuesIn(filesIn(VELISCA_REGRESSIONS)), [](const auto& info) {
    std::string name = info.param.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

// The check the fuzzer relies on tells the game's messages from anything else.
struct OutputCase {
    std::string output;
    bool allowed;
    friend void PrintTo(const OutputCase& c, std::ostream* os)
    {
        *os << (c.allowed ? "allowed: " : "refused: ") << c.output;
    }
};

class SystemMessages : public ::testing::TestWithParam<OutputCase> {};

TEST_P(SystemMessages, AreTheOnlyOutputAllowed)
{
    QuietHost host;
    Game game(host);
    game.board.setText(BoardKey::ordine_N1, "12,5");
    game.scenario.setText(ScenarioKey::R_pezzo, "1.5");
    EXPECT_EQ(!fuzz::findUnexpectedMessage(GetParam().output, game).has_value(), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SystemMessages,
    ::testing::Values(OutputCase{"", true}, OutputCase{"message: Simulazione Terminata\n", true},
                      OutputCase{"message: Integer overflow.\nmessage: Floating point division by zero.\n", true},
                      OutputCase{"message: Invalid floating point operation.\n", true},
                      OutputCase{"message: ''12,5'' is not a valid integer value.\n", true},
                      OutputCase{"message: '1.5' is not a valid floating point value.\n", true},
                      // the text named must be one the records hold
                      OutputCase{"message: ''12'' is not a valid integer value.\n", false},
                      OutputCase{"message: '1.' is not a valid floating point value.\n", false},
                      // the full stop belongs to errors only
                      OutputCase{"message: Simulazione Terminata.\n", false},
                      OutputCase{"message: Integer overflow\n", false},
                      OutputCase{"message: ''12,5'' is not a valid integer value\n", false},
                      OutputCase{"message: std::bad_alloc.\n", false}, OutputCase{"giorno=3\n", false},
                      OutputCase{"message: Integer overflow.", false}));

}  // namespace
}  // namespace velisca::test
