// SPDX-License-Identifier: GPL-3.0-or-later
// velisca-cli and the files it is given: a table never replaces a script or the other table,
// keeps the file's permissions and links, leaves no temporary file when the program is stopped;
// what cannot be written to standard output is reported; messages name the file and the line
// and show control characters as escapes; recorded games that are not whole say so.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "record/record_seal.hpp"
#include "scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the real velisca-cli as a separate process in a scratch folder and judges it from outside:
// exit status, standard error and the files left behind. Tests write scripts with write, start the
// program with run or runWithin, then look at status, err and the folder. The stopping test forks
// by itself because it needs the process id to send a signal. Refusals and failures are expected
// to end with status 2, while a recorded game that is cut or altered is still played.
const auto slurp = velisca::test::contentsOf;

class CliFiles : public velisca::test::ScratchFolder {
protected:
    // Stays -1 when the program did not exit by itself, for instance when a signal ended it, so it
    // cannot be mistaken for an exit status.
    int status = -1;
    std::string err;

    fs::path write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps CR and LF exactly as given. The temporary stream closes at the end of
        // the statement, so the text is on disk before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    // Runs velisca-cli in the folder; the shell's redirections are part of args.
    void run(const std::string& args)
    {
        // args is left unquoted so that the shell splits it and honours redirections and "<"; the
        // folder and program path are quoted. Standard error always goes to err.txt.
        const std::string command = "cd '" + dir.string() + "' && '" VELISCA_CLI_PATH "' " + args + " 2> err.txt";
        const int raw = std::system(command.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        err = slurp(dir / "err.txt");
        // Removed so that a later listing of the folder shows only what the program and the test
        // put there.
        fs::remove(dir / "err.txt");
    }
    // The same, with the program's memory limited to kib KiB.
    void runWithin(long kib, const std::string& args)
    {
        // The limit is set in an inner shell, which exec then replaces with the program, so
        // neither the test nor the outer shell is limited. Inside the inner shell "$0" is the
        // program's path and "$@" its arguments; redirections in args belong to the outer shell
        // and are inherited.
        const std::string command = "cd '" + dir.string() + "' && sh -c 'ulimit -v " + std::to_string(kib) +
                                    "; exec \"$0\" \"$@\"' '" VELISCA_CLI_PATH "' " + args + " 2> err.txt";
        const int raw = std::system(command.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        err = slurp(dir / "err.txt");
        fs::remove(dir / "err.txt");
    }
};

TEST_F(CliFiles, ATableThatWouldReplaceAScriptOrTheOtherTableIsRefusedBeforeAnythingIsPlayed)
{
    const std::string script = "confirm\nstep\n";
    write("partita.txt", script);
    fs::create_symlink("partita.txt", dir / "link.txt");
    struct Case {
        std::string args;
        std::string message;
    };
    // The same file is reached by an equal name, a "./" prefix, a symbolic link and standard
    // input, so comparing names as text would not be enough. The last case names one table twice
    // before it exists.
    for (const Case& c : std::vector<Case>{
             {"--csv partita.txt partita.txt",
              "--csv partita.txt is the script partita.txt: the table would replace it"},
             {"--advisor-csv ./partita.txt partita.txt",
              "--advisor-csv ./partita.txt is the script partita.txt: the table would replace it"},
             {"--csv link.txt partita.txt", "--csv link.txt is the script partita.txt: the table would replace it"},
             {"--csv partita.txt < partita.txt", "--csv partita.txt is the script <stdin>: the table would replace it"},
             {"--csv t.csv --advisor-csv ./t.csv partita.txt",
              "--csv t.csv and --advisor-csv ./t.csv name the same file"},
         }) {
        run(c.args + " > out.txt");
        EXPECT_EQ(status, 2) << c.args;
        EXPECT_EQ(err, "velisca-cli: " + c.message + "\n") << c.args;
        EXPECT_EQ(slurp(dir / "partita.txt"), script) << c.args;
        // Empty output and an untouched script show that the refusal came before any command was
        // played.
        EXPECT_EQ(slurp(dir / "out.txt"), "") << c.args;
        EXPECT_FALSE(fs::exists(dir / "t.csv")) << c.args;
    }
    // Two names of one table that is already there, through a link.
    write("t.csv", "old");
    fs::create_symlink("t.csv", dir / "u.csv");
    run("--csv t.csv --advisor-csv u.csv partita.txt");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(slurp(dir / "t.csv"), "old");
}

TEST_F(CliFiles, ATableKeepsItsPermissionsItsLinksAndItsOtherNames)
{
    write("partita.txt", "confirm\nstep\n");
    write("t.csv", "old");
    // Readable and writable by the owner only, which a newly created file would not get under a
    // usual umask; a table replaced without copying the permissions would show.
    fs::permissions(dir / "t.csv", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("t.csv", dir / "link.csv");
    run("--csv link.csv partita.txt");
    ASSERT_EQ(status, 0) << err;
    // The link must still be a link and the new table must be found behind it, so writing goes to
    // the target instead of replacing the link's own name.
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    EXPECT_EQ(fs::status(dir / "t.csv").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(slurp(dir / "t.csv").starts_with("giorno;"));
}

TEST_F(CliFiles, ATableIntoAPipeWaitsForItsReader)
{
    write("partita.txt", "confirm\nstep\n");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::string read;
    std::thread reader([&] {
        // Opening a pipe for writing blocks until someone opens it for reading. The delay makes
        // the program arrive first and have to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        read = slurp(dir / "pipe");
    });
    run("--csv pipe partita.txt > /dev/null");
    // The text is filled in by the other thread and may be looked at only after this join.
    reader.join();
    EXPECT_EQ(status, 0) << err;
    EXPECT_TRUE(read.starts_with("giorno;")) << read;
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

TEST_F(CliFiles, StoppingTheProgramLeavesNoTemporaryFile)
{
    // A run this long cannot end before the signal arrives.
    write("lungo.txt", "scenario.durata=100000000\nconfirm\nauto\n");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::chdir(dir.c_str());
            ::execl(VELISCA_CLI_PATH, VELISCA_CLI_PATH, "--csv", "t.csv", "lungo.txt", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Until the table's temporary file is there and the days are being played.
        const auto hidden = [&] {
            // The temporary file sits beside the table under a hidden name made of a dot, the
            // table's name and a further part.
            for (const std::string& name : namesInFolder())
                if (name.starts_with(".t.csv.")) return true;
            return false;
        };
        // Polls for at most 500 * 10 ms = 5 seconds, so a program that never creates the file
        // fails the test instead of hanging it.
        for (int wait = 0; wait < 500 && !hidden(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(hidden());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(child, signal);
        int raw = 0;
        ASSERT_EQ(::waitpid(child, &raw, 0), child);
        // The process must end by the signal itself, not with an exit status of its own, so that
        // whoever started it can tell it was stopped.
        EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal) << raw;
        // Neither the temporary file nor a half-written t.csv may remain.
        EXPECT_EQ(namesInFolder(), std::vector<std::string>{"lungo.txt"}) << signal;
    }
}

TEST_F(CliFiles, WhatCannotBeWrittenToStandardOutputIsReported)
{
    write("partita.txt", "confirm\nstep\ndump\n");
    // Writing to /dev/full fails as on a full disk. The device does not exist on every system,
    // hence the check.
    if (fs::exists("/dev/full")) {
        for (const std::string args : {"--summary partita.txt", "partita.txt", "--class partita.txt"}) {
            run(args + " > /dev/full");
            EXPECT_EQ(status, 2) << args;
            EXPECT_EQ(err, "velisca-cli: cannot write to standard output: No space left on device\n") << args;
        }
    }
    // ">&-" starts the program with standard output closed, so writing to it gives a bad
    // descriptor.
    run("partita.txt >&-");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "velisca-cli: cannot write to standard output: Bad file descriptor\n");
    // A table opened while standard output is closed does not take its place.
    run("--csv t.csv partita.txt >&-");
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(slurp(dir / "t.csv").starts_with("giorno;"));
    // A newly opened file gets the lowest free descriptor, which is 1 when standard output is
    // closed. Without protection the lines of dump would land inside the table.
    EXPECT_EQ(slurp(dir / "t.csv").find("scenario."), std::string::npos);
}

TEST_F(CliFiles, MessagesNameTheFileAndLineAndShowControlCharactersAsEscapes)
{
    write("nome.txt", "confirm\nprint board.nessuno\n");
    run("nome.txt > /dev/null");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "velisca-cli: nome.txt:2: no value is named 'board.nessuno'\n");
    write("cr.txt", "confirm\rstep\r");
    run("cr.txt > /dev/null");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err,
              "velisca-cli: cr.txt:1: not a command: confirm\\rstep (the line holds CR characters: a script's lines "
              "end with LF or CR LF)\n");
    write("escape.txt", "print board.\x1b[2J\n");
    run("escape.txt > /dev/null");
    EXPECT_EQ(err, "velisca-cli: escape.txt:1: no value is named 'board.\\x1b[2J'\n");
}

TEST_F(CliFiles, AFileCostsLittleMoreThanItsSizeAndOneTooLargeForTheMemoryIsNamed)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here";
#else
    // 20 MB of empty lines: once some 800 MB, a line costing 40 bytes.
    std::ofstream(dir / "vuote.txt") << std::string(20'000'000, '\n');
    // 120,000 KiB is about 123 MB: ample for 20 MB of text, far too little at 40 bytes for each of
    // the 20 million lines.
    runWithin(120'000, "vuote.txt > out.txt");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "");
    // About 61 MB, against three readings of a 20 MB file.
    runWithin(60'000, "vuote.txt vuote.txt vuote.txt > out.txt");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "velisca-cli: vuote.txt: does not fit in the memory left to the program\n");
#endif
}

TEST_F(CliFiles, ARecordedGameThatIsNotWholeIsPlayedAndSaysSo)
{
    const std::string record = std::string(velisca::record::recordHeaderLine) + "\nseed 1\nconfirm\nstep\n";
    write("intera.txt", record + velisca::record::closingLineOf(record));
    write("tagliata.txt", record);
    // The closing line is computed from the record without the added order, so it no longer
    // matches the text above it.
    write("ritoccata.txt", record + "board.ordine_Ma=9\n" + velisca::record::closingLineOf(record));
    write("mano.txt", "confirm\nstep\n");
    // The script written by hand has no record header, so a missing closing line is nothing to
    // report there.
    run("intera.txt mano.txt > out.txt");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "");
    run("tagliata.txt > out.txt");
    // A record without its closing line is a warning only: the status stays 0.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err,
              "velisca-cli: tagliata.txt: the recorded game is \"incompleta\": its closing line is missing (the game "
              "stopped before writing it, or the disk was full)\n");
    run("ritoccata.txt > out.txt");
    EXPECT_EQ(err,
              "velisca-cli: ritoccata.txt: the recorded game is \"modificata\": it was changed after the game "
              "wrote it\n");
}

// The fields of a line of the class table.
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ';')) fields.push_back(field);
    // getline gives no field after a final separator, so "a;b;" would yield two. The empty last
    // field is added here, which matters for rows whose error is empty.
    if (!line.empty() && line.back() == ';') fields.emplace_back();
    return fields;
}

TEST_F(CliFiles, TheClassTableTellsEachRecordsState)
{
    const std::string record =
        std::string(velisca::record::recordHeaderLine) + "\nseed 1\nscenario.durata=20\nconfirm\nauto\n";
    write("intera.txt", record + velisca::record::closingLineOf(record));
    write("tagliata.txt", record);
    std::string raised = record;
    raised.replace(raised.find("confirm"), 7, "scenario.R_pezzo=900\nconfirm");
    // Sealed with the closing line of the unchanged record, so the raised price has to be noticed.
    write("ritoccata.txt", raised + velisca::record::closingLineOf(record));
    write("mano.txt", "scenario.durata=20\nconfirm\nauto\n");
    run("--class intera.txt tagliata.txt ritoccata.txt mano.txt > table.csv");
    EXPECT_EQ(status, 0) << err;
    std::istringstream table(slurp(dir / "table.csv"));
    std::string line;
    std::getline(table, line);
    // getline has removed the LF; one more character follows the last field and is cut off, or
    // "errore" would not match.
    const std::vector<std::string> header = fieldsOf(line.substr(0, line.size() - 1));
    // Guards the index size() - 2 below, which would wrap round for a shorter header.
    ASSERT_GE(header.size(), 3u);
    EXPECT_EQ(header[header.size() - 2], "registrazione");
    EXPECT_EQ(header.back(), "errore");
    // Keyed by the first field, so the order of the rows does not matter.
    std::map<std::string, std::pair<std::string, std::string>> rows;  // file: state, error
    while (std::getline(table, line)) {
        const std::vector<std::string> row = fieldsOf(line.substr(0, line.size() - 1));
        ASSERT_EQ(row.size(), header.size()) << line;
        rows[row[0]] = {row[row.size() - 2], row.back()};
    }
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(rows["intera.txt"], Row("integra", ""));
    EXPECT_EQ(rows["tagliata.txt"], Row("incompleta", ""));
    EXPECT_EQ(rows["ritoccata.txt"], Row("modificata", ""));
    EXPECT_EQ(rows["mano.txt"], Row("", ""));
}

}  // namespace
