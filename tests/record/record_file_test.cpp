// SPDX-License-Identifier: GPL-3.0-or-later
// The file a game is recorded into: sealed after every addition, kept from a second game, and
// an earlier game in it kept beside it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "record/output_file.hpp"
#include "record/record_file.hpp"
#include "scratch_folder.hpp"

namespace velisca::record {
namespace {

namespace fs = std::filesystem;

using test::contentsOf;

const std::string header = std::string(recordHeaderLine) + "\nseed 3\n";

class RecordFileTest : public test::ScratchFolder {
protected:
    fs::path file = dir / "partita.txt";
};

TEST_F(RecordFileTest, EveryAdditionIsSealedAtOnce)
{
    std::string error;
    auto record = RecordFile::open(file.string(), header, error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(contentsOf(file), header + closingLineOf(header));
    std::string text = header;
    for (const char* lines : {"confirm\n", "board.ordine_N1=4\nstep\n", "auto\n"}) {
        ASSERT_TRUE(record->append(lines, error)) << error;
        text += lines;
        EXPECT_EQ(contentsOf(file), text + closingLineOf(text));
        EXPECT_EQ(recordStateOf(contentsOf(file)), RecordState::whole);
    }
    ASSERT_TRUE(record->replace(header + "step\n", error));
    EXPECT_EQ(contentsOf(file), header + "step\n" + closingLineOf(header + "step\n"));
}

TEST_F(RecordFileTest, ASecondGameAskingForTheFileIsRefusedAndTheFirstGoesOn)
{
    std::ofstream(file) << "# an earlier game\nconfirm\n";
    std::string error;
    auto first = RecordFile::open(file.string(), header, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(contentsOf(dir / "partita.txt~"), "# an earlier game\nconfirm\n");
    fs::create_symlink("partita.txt", dir / "link.txt");
    for (const fs::path& name : {file, dir / "." / "partita.txt", dir / "link.txt"}) {
        EXPECT_FALSE(RecordFile::open(name.string(), "# another game\n", error)) << name;
        EXPECT_EQ(error, recordFileTaken);
    }
    // The first game's record and the earlier game are untouched, and the first goes on.
    EXPECT_EQ(contentsOf(dir / "partita.txt~"), "# an earlier game\nconfirm\n");
    ASSERT_TRUE(first->append("confirm\n", error));
    EXPECT_EQ(contentsOf(file), header + "confirm\n" + closingLineOf(header + "confirm\n"));
    // Once the first game is over, the file is free again.
    first.reset();
    EXPECT_TRUE(RecordFile::open(file.string(), header, error)) << error;
    EXPECT_EQ(recordStateOf(contentsOf(dir / "partita.txt~")), RecordState::whole);
}

TEST_F(RecordFileTest, NoOtherSaveReplacesTheFileBeingRecordedInto)
{
    std::string error;
    auto record = RecordFile::open(file.string(), header, error);
    ASSERT_TRUE(record) << error;
    const std::string recorded = contentsOf(file);
    // A save under any of its names would leave the record going on into a file without a name.
    fs::create_symlink("partita.txt", dir / "link.txt");
    for (const fs::path& name : {file, dir / "link.txt"})
        EXPECT_EQ(writeWholeFile(name.string(), "scenario.durata=30\n"), std::string(recordedHere)) << name;
    EXPECT_EQ(contentsOf(file), recorded);
    ASSERT_TRUE(record->append("confirm\n", error));
    EXPECT_EQ(recordStateOf(contentsOf(file)), RecordState::whole);
    record.reset();
    EXPECT_EQ(writeWholeFile(file.string(), "scenario.durata=30\n"), std::nullopt);
}

TEST_F(RecordFileTest, ALinkIsRecordedThroughAndKeepsItsPermissions)
{
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "p.txt") << "";
    fs::permissions(dir / "real" / "p.txt", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/p.txt", dir / "link.txt");
    std::string error;
    auto record = RecordFile::open((dir / "link.txt").string(), header, error);
    ASSERT_TRUE(record) << error;
    ASSERT_TRUE(record->append("confirm\n", error));
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(recordStateOf(contentsOf(dir / "real" / "p.txt")), RecordState::whole);
    EXPECT_EQ(fs::status(dir / "real" / "p.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace velisca::record
