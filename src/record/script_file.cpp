// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/script_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace velisca::record {

namespace {

// Loads a script whole, proves that it is UTF-8 without NUL, and only then hands out its lines. A
// file or standard input goes through readWhole, which checks the bytes as they arrive; a text
// made in memory is checked by the constructor, and the checked flag says which of the two has
// been done. Both ways end in one heap string that the lines point into, so a line must not
// outlive its ScriptFile, though moving the ScriptFile does no harm. Trouble is raised as
// ScriptFileError, with a line number where one is to blame.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string systemReason(int error) { return std::strerror(error); }

// Closes the file whatever happens to the reading.
class OpenFile {
public:
    explicit OpenFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~OpenFile()
    {
        if (owned_) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
    bool owned_;
};

long lineOfOffset(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    // Through unsigned char, because a plain char may be signed and a byte such as 0xE2 would then
    // compare as less than 0x80.
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[n]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // 0xC0 and 0xC1 could only begin an overlong form of ASCII, so the two-byte leads start at
    // 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else
        return 0;
    // Comes before the later bytes are looked at, which keeps the reads inside text. A character
    // cut by the end thus gives 0 just as a bad one does; checkChunk tells them apart with
    // sequenceStarts.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t n = 2; n < length; ++n)
        if (byte(i + n) < 0x80 || byte(i + n) > 0xBF) return 0;
    return length;
}

// Whether the bytes could begin a UTF-8 sequence that a later byte completes.
bool sequenceStarts(std::string_view bytes)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    // Looser than sequenceLength: 0xFF passes here as a three-byte lead. That only puts the
    // refusal off, since the byte stays unchecked until the next chunk or the final check. bytes
    // must not be empty.
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || bytes.size() >= length) return false;
    for (std::size_t n = 1; n < bytes.size(); ++n)
        if ((static_cast<unsigned char>(bytes[n]) & 0xC0) != 0x80) return false;
    return true;
}

// Checks text from offset from on; a character cut at the end is left for the next chunk
// unless the text is whole. The problem found, or npos; from moves past what was checked.
TextProblem checkChunk(std::string_view text, std::size_t& from, bool whole)
{
    while (from < text.size()) {
        if (text[from] == '\0') return {from, "holds a NUL character: not a text file"};
        const std::size_t length = sequenceLength(text, from);
        if (length == 0) {
            // The longest sequence has four bytes, so four or more left over cannot be a cut
            // character. With "a", 0xE2, 0x82 in hand from stays at 1, and once 0xAC arrives the
            // next call reads all three bytes as one character.
            const bool cut = !whole && text.size() - from < 4 && sequenceStarts(text.substr(from));
            if (cut) break;
            return {from, "is not UTF-8 text"};
        }
        from += length;
    }
    return {};
}

long lineOfProblem(std::string_view text, std::size_t offset)
{
    // An offset inside the mark itself is left alone, as the subtraction would wrap below zero.
    if (text.starts_with(byteOrderMark) && offset >= byteOrderMark.size()) {
        text.remove_prefix(byteOrderMark.size());
        offset -= byteOrderMark.size();
    }
    return lineOfOffset(text, offset);
}

struct ReadText {
    std::string text;
    std::optional<FileIdentity> identity;
};

ReadText readWhole(const std::string& path, const std::string& name)
{
    const bool standardInput = path == "-";
    // Opened without waiting: a named pipe that nobody writes to reads as empty instead of
    // holding the program at the open.
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw ScriptFileError(name, 0, "cannot be opened: " + systemReason(errno));
    // Made only once the open has succeeded, so each throw below closes the file. Standard input
    // is not owned and stays open.
    const OpenFile file(fd, !standardInput);
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw ScriptFileError(name, 0, "cannot be read: " + systemReason(errno));
    // Opening a folder for reading succeeds, so it has to be recognised here to get a clear
    // reason.
    if (S_ISDIR(status.st_mode)) throw ScriptFileError(name, 0, "is a folder, not a script");
    if (!standardInput) {
        // Back to waiting reads: without this a pipe whose writer is merely slow would fail with
        // EAGAIN instead of being waited for. The flags of standard input were not changed, so
        // they are not touched.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            throw ScriptFileError(name, 0, "cannot be read: " + systemReason(errno));
    }

    ReadText read;
    read.identity = identityOfOpen(fd);
    std::string& text = read.text;
    // Only a hint that saves regrowing the string; the limit is enforced in the loop, since a file
    // can grow while it is read and a pipe tells no size.
    if (S_ISREG(status.st_mode) && status.st_size > 0)
        text.reserve(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), ScriptFile::maxBytes) + 1);
    std::size_t checked = 0;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw ScriptFileError(name, 0, "cannot be read: " + systemReason(errno));
        }
        // Tested before the append, so text never passes maxBytes; a file of exactly that size is
        // accepted.
        if (text.size() + static_cast<std::size_t>(got) > ScriptFile::maxBytes)
            throw ScriptFileError(name, 0, "is larger than 1 GiB, too large for a script");
        text.append(chunk, static_cast<std::size_t>(got));
        if (const TextProblem problem = checkChunk(text, checked, false); problem.offset != std::string_view::npos)
            throw ScriptFileError(name, lineOfProblem(text, problem.offset), std::string(problem.reason));
    }
    // No more bytes can come, so a character still cut, such as a last 0xE2 0x82, is now an error.
    if (const TextProblem problem = checkChunk(text, checked, true); problem.offset != std::string_view::npos)
        throw ScriptFileError(name, lineOfProblem(text, problem.offset), std::string(problem.reason));
    return read;
}

}  // namespace

// The base class is built first, so the message is put together before file and reason are moved
// into the members.
ScriptFileError::ScriptFileError(std::string file, long line, std::string reason)
    : ScriptError(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason))
{
}

TextProblem findTextProblem(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\0') return {i, "holds a NUL character: not a text file"};
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) return {i, "is not UTF-8 text"};
        i += length;
    }
    return {};
}

ScriptFile ScriptFile::read(const std::string& path)
{
    const std::string name = path == "-" ? "<stdin>" : path;
    try {
        ReadText read = readWhole(path, name);
        ScriptFile file(name, std::move(read.text), true);
        file.identity_ = read.identity;
        return file;
    } catch (const std::bad_alloc&) {
        throw ScriptFileError(name, 0, "does not fit in the memory left to the program");
    }
}

ScriptFile ScriptFile::ofText(std::string name, std::string text)
{
    return ScriptFile(std::move(name), std::move(text), false);
}

ScriptFile::ScriptFile(std::string name, std::string text, bool checked)
    : name_(std::move(name)), text_(std::make_unique<const std::string>(std::move(text)))
{
    if (checked) return;
    // Offsets and lines are counted in the body, after the byte-order mark, as lines() counts
    // them.
    const std::string_view rest = body();
    if (const TextProblem problem = findTextProblem(rest); problem.offset != std::string_view::npos)
        throw ScriptFileError(name_, lineOfOffset(rest, problem.offset), std::string(problem.reason));
}

std::string_view ScriptFile::body() const
{
    std::string_view rest = *text_;
    if (rest.starts_with(byteOrderMark)) rest.remove_prefix(byteOrderMark.size());
    return rest;
}

// The number starts at 0, so the first line taken is 1. A last line without LF runs to the end of
// the text.
void ScriptLines::iterator::take()
{
    if (done_) return;
    const auto end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    current_ = {current_.number + 1, line};
}

void ScriptLines::iterator::advance()
{
    const auto end = rest_.find('\n');
    // Shrinks rest_ rather than resetting it, so that at the end its data pointer equals that of
    // end(), which the comparison relies on. "a\nb\n" gives two lines, with no empty third.
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (rest_.empty()) {
        done_ = true;
        return;
    }
    take();
}

ScriptLine ScriptFile::read(const NumberedLine& line) const
{
    try {
        return readScriptLine(line.text);
    } catch (const ScriptFileError&) {
        // A ScriptFileError is a ScriptError too; caught first, it keeps its own file and line
        // instead of being wrapped again.
        throw;
    } catch (const ScriptError& error) {
        std::string reason = error.what();
        // An editor that ends lines with CR alone makes the whole file one line.
        if (line.text.find('\r') != std::string_view::npos)
            reason += " (the line holds CR characters: a script's lines end with LF or CR LF)";
        throw ScriptFileError(name_, line.number, reason);
    }
}

void ScriptFile::check() const
{
    for (const NumberedLine& line : lines()) read(line);
}

}  // namespace velisca::record
