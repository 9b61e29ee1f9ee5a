// SPDX-License-Identifier: GPL-3.0-or-later
// Script files of any size and content: read whole, checked to be text, split into lines.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "record/script_file.hpp"

namespace velisca::record {
namespace {

namespace fs = std::filesystem;

// Feeds ScriptFile texts from memory and files from disk, and checks the lines it yields or the
// ScriptFileError it throws. Checking goes in two stages: ofText and read refuse bytes that are
// not text, while check looks for lines that are no command. An error carries file, line and
// reason separately, and what() joins them. The disk tests add what only real paths can show:
// files that cannot be opened, endless devices, chunk borders and pipes.
std::vector<std::string> linesOf(const ScriptFile& file)
{
    std::vector<std::string> lines;
    for (const NumberedLine& line : file.lines()) lines.emplace_back(line.text);
    return lines;
}

// The message of the failure, or "" when the text passed.
std::string refusal(const std::string& text)
{
    try {
        // The result is dropped because ofText refuses bad text by throwing, before any line is
        // asked for.
        ScriptFile::ofText("lesson.txt", text);
    } catch (const ScriptFileError& error) {
        return error.what();
    }
    return "";
}

TEST(ScriptFile, LinesWithoutTheirEndsAndWithoutAByteOrderMark)
{
    const auto file =
        ScriptFile::ofText("s", "\xEF\xBB\xBFscenario.durata=30\r\nconfirm\n\nstep\r\n  \nprint board.giorno");
    // Blank lines and inner spaces are kept, and the last line counts although it has no line end.
    const std::vector<std::string> expected = {"scenario.durata=30", "confirm", "", "step", "  ", "print board.giorno"};
    EXPECT_EQ(linesOf(file), expected);
    // Three steps from the first line reach the second "step"; its number is 4 because the blank
    // line is counted.
    EXPECT_EQ(std::next(file.lines().begin(), 3)->number, 4);
    EXPECT_NO_THROW(file.check());
}

TEST(ScriptFile, AByteOrderMarkElsewhereIsPartOfTheLine)
{
    // ofText accepts these bytes as valid UTF-8; it is check that fails, as the mark makes the
    // second line no command.
    const auto file = ScriptFile::ofText("s", "confirm\n\xEF\xBB\xBFstep\n");
    EXPECT_THROW(file.check(), ScriptFileError);
}

TEST(ScriptFile, TheFirstLineThatIsNoCommandNamesFileAndLine)
{
    const auto file = ScriptFile::ofText("lesson.txt", "confirm\n# fine\n  step  \nfly away\nstep\n");
    try {
        file.check();
        ADD_FAILURE() << "no error";
    } catch (const ScriptFileError& error) {
        EXPECT_EQ(std::string(error.what()), "lesson.txt:4: not a command: fly away");
        EXPECT_EQ(error.line(), 4);
        EXPECT_EQ(error.reason(), "not a command: fly away");
    }
}

struct TextCase {
    std::string text;
    // Empty when the text is to be accepted, matching what refusal returns.
    std::string refusal;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.refusal; }
};

class ScriptText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ScriptText, IsUtf8WithoutNulCharacters) { EXPECT_EQ(refusal(GetParam().text), GetParam().refusal); }

// Texts holding NUL bytes need an explicit length, or the string would end at the first one: the
// NUL case is 8 + 5 + 20 = 33 bytes, with \000 read as one character before the 2. The last
// literal is split after \xFE because the c would otherwise be taken as another hex digit. Its
// first byte is already invalid, so it is refused as not UTF-8 before its NULs matter.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScriptText,
    ::testing::Values(TextCase{"scenario.Pos_N1=Già €\n", ""}, TextCase{"scenario.Pos_N1=\xF0\x9F\x93\xA6\n", ""},
                      TextCase{"", ""}, TextCase{"\xEF\xBB\xBF", ""},
                      TextCase{std::string("confirm\nstep\nboard.ordine_N1=1\0002\n", 33),
                               "lesson.txt:3: holds a NUL character: not a text file"},
                      TextCase{"confirm\n\x80", "lesson.txt:2: is not UTF-8 text"},
                      TextCase{"board.ordine_N1=\xC0\xAF", "lesson.txt:1: is not UTF-8 text"},          // overlong
                      TextCase{"board.ordine_N1=\xED\xA0\x80", "lesson.txt:1: is not UTF-8 text"},      // surrogate
                      TextCase{"board.ordine_N1=\xF4\x90\x80\x80", "lesson.txt:1: is not UTF-8 text"},  // too high
                      TextCase{"board.ordine_N1=\xF5\x80\x80\x80", "lesson.txt:1: is not UTF-8 text"},
                      TextCase{"step\n\n\nboard.ordine_N1=\xE2\x82", "lesson.txt:4: is not UTF-8 text"},  // cut short
                      TextCase{"board.ordine_N1=\xE2\x28\xA1", "lesson.txt:1: is not UTF-8 text"},
                      TextCase{std::string("\xFF\xFE"
                                           "c\0o\0n\0",
                                           8),
                               "lesson.txt:1: is not UTF-8 text"}));  // UTF-16

TEST(ScriptFile, AMillionLines)
{
    std::string text;
    // Even rounds add a step and odd ones an indented comment, so the last line, from round
    // 999,999, is a comment.
    for (int i = 0; i < 1'000'000; ++i) text += i % 2 ? "  # day\r\n" : "step\n";
    const auto file = ScriptFile::ofText("long.txt", std::move(text));
    NumberedLine last{0, {}};
    long count = 0;
    for (const NumberedLine& line : file.lines()) {
        last = line;
        ++count;
    }
    ASSERT_EQ(count, 1'000'000);
    EXPECT_EQ(last.number, 1'000'000);
    // The kind is nothing only if the indented line is still seen as a comment.
    EXPECT_EQ(file.read(last).kind, ScriptLine::Kind::nothing);
}

class ScriptOnDisk : public ::testing::Test {
protected:
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("velisca-script-file-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override
    {
        // Removing entries needs write and search permission on the folder, so the owner's rights
        // are put back first.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::string refusalOf(const fs::path& path)
    {
        try {
            ScriptFile::read(path.string());
        } catch (const ScriptFileError& error) {
            EXPECT_EQ(error.file(), path.string());
            EXPECT_EQ(error.line(), 0);
            return error.reason();
        }
        return "";
    }
};

TEST_F(ScriptOnDisk, ReadsTheWholeFile)
{
    std::ofstream(dir / "a.txt", std::ios::binary) << "confirm\r\nstep\r\n";
    EXPECT_EQ(linesOf(ScriptFile::read((dir / "a.txt").string())), (std::vector<std::string>{"confirm", "step"}));
}

TEST_F(ScriptOnDisk, FilesThatCannotBeReadSayWhy)
{
    EXPECT_EQ(refusalOf(dir / "missing.txt"), "cannot be opened: No such file or directory");
    // The system lets a folder be opened for reading, so this case has a wording of its own and
    // not that of a failed open.
    EXPECT_EQ(refusalOf(dir), "is a folder, not a script");
    EXPECT_EQ(refusalOf(dir / "missing" / "a.txt"), "cannot be opened: No such file or directory");
    if (::geteuid() != 0) {  // the superuser reads every file
        std::ofstream(dir / "locked.txt") << "confirm\n";
        fs::permissions(dir / "locked.txt", fs::perms::none);
        EXPECT_EQ(refusalOf(dir / "locked.txt"), "cannot be opened: Permission denied");
    }
}

TEST_F(ScriptOnDisk, ADeviceWithoutEndStopsAtItsFirstChunk)
{
    // Read whole they would fill a gibibyte of memory before the check.
    if (fs::exists("/dev/zero")) {
        const auto refused = [](const char* device) {
            try {
                ScriptFile::read(device);
            } catch (const ScriptFileError& error) {
                // A fault on another line returns that line's number instead, which makes the
                // comparison below fail and show it.
                return error.line() == 1 ? error.reason() : "line " + std::to_string(error.line());
            }
            return std::string("read");
        };
        EXPECT_EQ(refused("/dev/zero"), "holds a NUL character: not a text file");
        if (fs::exists("/dev/urandom")) {
            const std::string reason = refused("/dev/urandom");
            // In random bytes either fault may come first, so both reasons are accepted.
            EXPECT_TRUE(reason == "holds a NUL character: not a text file" || reason == "is not UTF-8 text") << reason;
        }
    }
}

TEST_F(ScriptOnDisk, ACharacterAcrossTwoChunksIsText)
{
    // The reading goes 64 KiB at a time: "è" falls across the first two chunks, and a NUL far on.
    const std::string first = "# " + std::string(65533, 'a') + "\xC3\xA8\nconfirm\n";
    // "# " and 65,533 letters make 65,535 bytes, so the first byte of "è" is the last of the
    // 65,536-byte chunk and its second byte opens the next. A check that took each chunk alone
    // would refuse it.
    std::ofstream(dir / "a.txt", std::ios::binary) << first;
    EXPECT_EQ(linesOf(ScriptFile::read((dir / "a.txt").string())).size(), 2u);
    std::ofstream(dir / "b.txt", std::ios::binary) << first << std::string(200'000, '\n') << '\0';
    try {
        ScriptFile::read((dir / "b.txt").string());
        ADD_FAILURE() << "read";
    } catch (const ScriptFileError& error) {
        EXPECT_EQ(error.line(), 200'003);
    }
}

TEST_F(ScriptOnDisk, ANamedPipeThatNobodyWritesToReadsAsEmpty)
{
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // An ordinary open for reading would wait for a writer and hang the test. The empty text that
    // comes back has no lines at all, not one empty line.
    EXPECT_TRUE(ScriptFile::read(pipe.string()).lines().empty());
}

}  // namespace
}  // namespace velisca::record
