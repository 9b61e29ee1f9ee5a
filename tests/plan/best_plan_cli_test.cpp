// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the command-line program as a child process and checks its exit status, standard output and
// standard error. Each test hands its arguments and a script to runCli, which goes through the
// shell and temporary files and returns a Result; valueOf then picks single figures out of the
// printed summary. The temporary names depend on the process id alone, so runs within one process
// must follow one another.
struct Result {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Result runCli(const std::string& args, const std::string& script)
{
    const std::string base = ::testing::TempDir() + "velisca-best-plan-" + std::to_string(::getpid());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the shell opens it as input.
    std::ofstream(base + ".in") << script;
    const std::string command = std::string("'") + VELISCA_CLI_PATH + "' " + args + " < '" + base + ".in' > '" + base +
                                ".out' 2> '" + base + ".err'";
    const int raw = std::system(command.c_str());
    // The braces evaluate left to right and finish before the removal below, so both outputs are
    // read while they exist. A shell that did not exit normally gives -1, which matches neither
    // status the tests expect, 0 or 2.
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + ".out"), slurp(base + ".err")};
    for (const char* ext : {".in", ".out", ".err"}) std::remove((base + ext).c_str());
    return r;
}

// The equals sign in the prefix keeps Profitto_migliore from matching the line of
// Profitto_migliore_senza_perdite. The first match wins, and an absent name gives a marker that
// differs from an empty value.
std::string valueOf(const std::string& out, const std::string& name)
{
    const std::string prefix = "summary: " + name + "=";
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix)) return line.substr(prefix.size());
    return "(missing)";
}

TEST(BestPlanCli, PrintsTheBestPlanOfTheDefaultRun)
{
    const std::string csv = ::testing::TempDir() + "velisca-best-plan.csv";
    const Result r = runCli("--best-plan --best-plan-time 0.5 --best-plan-csv '" + csv + "'", "confirm\n");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* name :
         {"Profitto_migliore", "limite_migliore", "livello_servizio_migliore", "Profitto_migliore_senza_perdite"})
        EXPECT_NE(valueOf(r.out, name), "(missing)") << name;
    // The player played no day: none of the best is reached yet.
    EXPECT_EQ(valueOf(r.out, "quota_del_migliore"), "0");
    // The day book of the best plan: a header and the 200 days.
    std::ifstream in(csv);
    int rows = 0;
    for (std::string line; std::getline(in, line);) ++rows;
    EXPECT_EQ(rows, 201);
    std::remove(csv.c_str());
}

// Drawn demand is planned as the player met it, read back from the day book: the best plan
// meets the same demand and makes at least what the advisor made on it.
TEST(BestPlanCli, PlansTheDemandARunDrew)
{
    for (const char* kind : {"variabili", "casuali"}) {
        const Result r =
            runCli("--summary --best-plan --best-plan-time 0.5",
                   std::string("scenario.durata=40\nscenario.TipoVendite=") + kind + "\nseed 7\nconfirm\nauto\n");
        EXPECT_EQ(r.status, 0) << r.err;
        // Summary figures may carry a decimal comma, where std::stod would stop: 12,5 would read
        // as 12. An absent figure makes std::stod throw, which fails the test.
        const auto amount = [&](const std::string& name) {
            std::string v = valueOf(r.out, name);
            for (char& c : v)
                if (c == ',') c = '.';
            return std::stod(v);
        };
        EXPECT_GT(amount("domanda"), 0) << kind;
        EXPECT_GE(amount("Profitto_migliore"), amount("Profitto_consigliere")) << kind << "\n" << r.out;
        EXPECT_NE(valueOf(r.out, "livello_servizio_migliore"), "") << kind;
    }
}

TEST(BestPlanCli, AScenarioTheGameCannotPlayGivesNoPlan)
{
    const Result r = runCli("--best-plan", "scenario.durata=dieci\nconfirm\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "velisca-cli: no best plan: ''dieci'' is not a valid integer value.\n");
    EXPECT_EQ(r.out.find("summary:"), std::string::npos);
}

TEST(BestPlanCli, RefusesATimeThatIsNoNumberOfSeconds)
{
    // A word, zero, a negative and a number that parses but is too large: each must be refused
    // with a message naming the option.
    for (const char* time : {"soon", "0", "-1", "1e9"}) {
        const Result r = runCli(std::string("--best-plan --best-plan-time ") + time, "confirm\n");
        EXPECT_EQ(r.status, 2) << time;
        EXPECT_NE(r.err.find("--best-plan-time"), std::string::npos) << time;
    }
}

}  // namespace
