// SPDX-License-Identifier: GPL-3.0-or-later
// The game's files on a disk that fills up while they are written: nothing that was there is
// lost, the failure is reported with the system's reason, and no temporary file stays behind.
// The disk is the shim of tests/support, so the tests run as any user, in any container.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "full_disk.hpp"
#include "record/output_file.hpp"
#include "record/record_file.hpp"
#include "scratch_folder.hpp"

namespace velisca::record {
namespace {

namespace fs = std::filesystem;
using test::FullDisk;

std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FullDiskTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("velisca-full-disk-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> namesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs velisca-cli in the folder with the script on standard input; its exit status.
    int cli(const std::string& args, const std::string& script, std::string& err)
    {
        std::ofstream(dir / "script.txt") << script;
        const std::string command = std::string("cd '") + dir.string() + "' && '" + VELISCA_CLI_PATH + "' " + args +
                                    " < script.txt > /dev/null 2> '" + (dir / "err.txt").string() + "'";
        const int raw = std::system(command.c_str());
        err = contentsOf(dir / "err.txt");
        fs::remove(dir / "script.txt");
        fs::remove(dir / "err.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
};

TEST_F(FullDiskTest, TheShimFillsTheDiskAsARealOneDoes)
{
    const FullDisk disk(dir.string(), 10);
    std::ofstream(dir / "a.txt") << "12345678";
    std::ofstream out(dir / "b.txt");
    out << "123456";
    out.flush();
    EXPECT_FALSE(out);
    EXPECT_EQ(contentsOf(dir / "b.txt"), "12");
}

TEST_F(FullDiskTest, AWriteThatDoesNotFitLeavesTheOldFileWhole)
{
    const fs::path file = dir / "scenario.txt";
    std::ofstream(file) << "the student's scenario";
    // A disk with room for a few bytes, then for most of the text, then all but its last byte:
    // the last buffer's write is the one that fails.
    const std::string text(200'000, 'x');
    for (const long long room : {0LL, 5LL, 65536LL, 199'999LL}) {
        const FullDisk disk(dir.string(), room);
        EXPECT_EQ(writeWholeFile(file.string(), text), "No space left on device") << room;
        EXPECT_EQ(contentsOf(file), "the student's scenario") << room;
        EXPECT_EQ(namesInFolder(), std::vector<std::string>{"scenario.txt"}) << room;
    }
    const FullDisk disk(dir.string() + "-elsewhere", 0);
    EXPECT_EQ(writeWholeFile(file.string(), text), std::nullopt);
    EXPECT_EQ(contentsOf(file), text);
}

TEST_F(FullDiskTest, TheCommandLinesTablesKeepWhatWasThere)
{
    std::ofstream(dir / "run.csv") << "yesterday's run";
    std::string err;
    {
        const FullDisk disk(dir.string(), 4096);
        EXPECT_EQ(cli("--csv run.csv --advisor-csv advisor.csv", "confirm\nauto\n", err), 2);
    }
    EXPECT_EQ(err,
              "velisca-cli: cannot write run.csv: No space left on device\n"
              "velisca-cli: cannot write advisor.csv: No space left on device\n");
    EXPECT_EQ(contentsOf(dir / "run.csv"), "yesterday's run");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"run.csv"});
}

TEST_F(FullDiskTest, ARecordOnAFullDiskStaysTheSealedRecordOfThePressesBefore)
{
    const std::string header = std::string(recordHeaderLine) + "\nseed 3\nconfirm\n";
    const std::string press = "board.ordine_N1=12\nboard.ordine_N2=7\nreseed 123456\nstep\n";
    // The press makes the file grow by its own size (its closing line takes the old one's room):
    // room for none of it, or for part of it.
    for (long long room = 0; room < static_cast<long long>(press.size()); room += 6) {
        const fs::path file = dir / ("partita-" + std::to_string(room) + ".txt");
        std::string error;
        auto record = RecordFile::open(file.string(), header, error);
        ASSERT_TRUE(record) << error;
        const std::string before = contentsOf(file);
        {
            const FullDisk disk(dir.string(), room);
            EXPECT_FALSE(record->append(press, error)) << room;
        }
        EXPECT_EQ(error, "No space left on device");
        EXPECT_EQ(contentsOf(file), before) << room;
        EXPECT_EQ(recordStateOf(contentsOf(file)), RecordState::whole) << room;
    }
}

}  // namespace
}  // namespace velisca::record

int main(int argc, char** argv)
{
    velisca::test::runWithFullDiskShim(argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
