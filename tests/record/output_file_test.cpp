// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of every saved file: what it leaves behind on success, on failure and when the
// program is stopped, and the files it must never replace.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "record/output_file.hpp"
#include "scratch_folder.hpp"

namespace velisca::record {
namespace {

namespace fs = std::filesystem;

using test::contentsOf;
using OutputFileTest = test::ScratchFolder;

// Runs OutputFile and writeWholeFile against real files, links, devices and pipes, then judges
// them by what is left in the scratch folder. A streamed write goes through open, stream and
// finish, and the target keeps its old contents until finish succeeds. writeWholeFile does the
// whole job in one call and returns nothing on success or the reason as text. The signal test
// repeats an unfinished write in a child process, since the signal has to end the process that
// holds the file.
TEST_F(OutputFileTest, AFileTakesItsNameOnlyOnceWholeAndKeepsItsPermissions)
{
    const fs::path table = dir / "giornate.csv";
    std::ofstream(table) << "yesterday";
    fs::permissions(table, fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    auto file = OutputFile::open(table.string(), error);
    ASSERT_TRUE(file) << error;
    file->stream() << "today";
    EXPECT_EQ(contentsOf(table), "yesterday");  // not yet
    ASSERT_TRUE(file->finish(error)) << error;
    EXPECT_EQ(contentsOf(table), "today");
    EXPECT_EQ(fs::status(table).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The exact list of names also shows that no temporary file stays behind after finish.
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"giornate.csv"});
}

TEST_F(OutputFileTest, ASymbolicLinkIsWrittenThroughToItsFile)
{
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "partita.txt") << "old";
    // This link is relative, so it must be resolved from the link's own folder and not from the
    // working directory.
    fs::create_symlink("real/partita.txt", dir / "link.txt");
    fs::create_symlink(dir / "real" / "new.txt", dir / "dangling.txt");
    // Each link's name is also the text written through it, so the contents below show which write
    // reached which file.
    for (const char* name : {"link.txt", "dangling.txt"})
        EXPECT_EQ(writeWholeFile((dir / name).string(), name), std::nullopt) << name;
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(contentsOf(dir / "real" / "partita.txt"), "link.txt");
    EXPECT_EQ(contentsOf(dir / "real" / "new.txt"), "dangling.txt");
}

TEST_F(OutputFileTest, AFailedOrAbandonedWriteLeavesTheFileAsItWasAndNoTemporaryFile)
{
    const fs::path table = dir / "giornate.csv";
    std::ofstream(table) << "yesterday";
    {
        // The block ends without finish, so destroying file has to discard the half-written table.
        std::string error;
        auto file = OutputFile::open(table.string(), error);
        ASSERT_TRUE(file);
        file->stream() << "half a table";
    }
    EXPECT_EQ(contentsOf(table), "yesterday");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"giornate.csv"});
    EXPECT_EQ(writeWholeFile((dir / "no" / "such.csv").string(), "x"), "No such file or directory");
    EXPECT_EQ(writeWholeFile(dir.string(), "x"), "Is a directory");
}

TEST_F(OutputFileTest, DevicesAreWrittenDirectlyAndNeverReplaced)
{
    EXPECT_EQ(writeWholeFile("/dev/null", "nothing"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    if (fs::exists("/dev/full")) {
        // Every write to this device fails for lack of space, so the error comes from writing and
        // not from opening.
        EXPECT_EQ(writeWholeFile("/dev/full", "nothing"), "No space left on device");
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // With no reader, a blocking open for writing would wait here for ever; the refusal has to
    // come back at once.
    EXPECT_EQ(writeWholeFile(pipe.string(), "nobody reads"), "nobody reads from the pipe");
    std::string read;
    std::thread reader([&] { read = contentsOf(pipe); });
    // The reader opens the pipe soon; until then a write finds nobody there.
    std::optional<std::string> result;
    for (int attempt = 0; attempt < 500; ++attempt) {
        result = writeWholeFile(pipe.string(), "through the pipe");
        if (!result) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The thread assigns read, so it may be looked at only after the join.
    reader.join();
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(read, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(OutputFileTest, TheSignalsThatStopAProgramRemoveTheTemporaryFile)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            removeTemporaryFilesOnSignals();
            std::string error;
            auto file = OutputFile::open((dir / "giornate.csv").string(), error);
            // _exit skips destructors, so the child cannot run the fixture's cleanup on the folder
            // it shares with the parent. Codes 3 and 4 tell a failed open from a survived signal.
            if (!file) ::_exit(3);
            for (int i = 0; i < 100'000; ++i) file->stream() << "a row of the table\n";
            // Flushing makes sure that the rows, about 1.9 MB, have left the stream's buffer
            // before the signal comes.
            file->stream().flush();
            std::raise(signal);
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must die of the signal itself: a handler that cleaned up and then exited
        // normally would fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(namesInFolder().empty()) << namesInFolder().front();
    }
}

}  // namespace
}  // namespace velisca::record
