// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/script_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velisca::cli {

namespace {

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

std::string readWhole(const std::string& path, const std::string& name)
{
    const bool standardInput = path == "-";
    // Opened without waiting: a named pipe that nobody writes to reads as empty instead of
    // holding the program at the open.
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw ScriptFileError(name, 0, "cannot be opened: " + systemReason(errno));
    const OpenFile file(fd, !standardInput);
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw ScriptFileError(name, 0, "cannot be read: " + systemReason(errno));
    if (S_ISDIR(status.st_mode)) throw ScriptFileError(name, 0, "is a folder, not a script");
    if (!standardInput) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            throw ScriptFileError(name, 0, "cannot be read: " + systemReason(errno));
    }

    std::string text;
    if (S_ISREG(status.st_mode) && status.st_size > 0)
        text.reserve(std::min<std::size_t>(static_cast<std::size_t>(status.st_size), ScriptFile::maxBytes) + 1);
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw ScriptFileError(name, 0, "cannot be read: " + systemReason(errno));
        }
        if (text.size() + static_cast<std::size_t>(got) > ScriptFile::maxBytes)
            throw ScriptFileError(name, 0, "is larger than 1 GiB, too large for a script");
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

long lineOfOffset(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[n]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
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
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t n = 2; n < length; ++n)
        if (byte(i + n) < 0x80 || byte(i + n) > 0xBF) return 0;
    return length;
}

}  // namespace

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
    return ScriptFile(name, readWhole(path, name));
}

ScriptFile ScriptFile::ofText(std::string name, std::string text)
{
    return ScriptFile(std::move(name), std::move(text));
}

ScriptFile::ScriptFile(std::string name, std::string text)
    : name_(std::move(name)), text_(std::make_unique<const std::string>(std::move(text)))
{
    std::string_view rest = *text_;
    if (rest.starts_with(byteOrderMark)) rest.remove_prefix(byteOrderMark.size());
    if (const TextProblem problem = findTextProblem(rest); problem.offset != std::string_view::npos)
        throw ScriptFileError(name_, lineOfOffset(rest, problem.offset), std::string(problem.reason));
    for (long number = 1; !rest.empty(); ++number) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines_.push_back({number, line});
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

ScriptLine ScriptFile::read(const NumberedLine& line) const
{
    try {
        return readScriptLine(line.text);
    } catch (const ScriptFileError&) {
        throw;
    } catch (const ScriptError& error) {
        throw ScriptFileError(name_, line.number, error.what());
    }
}

std::vector<ScriptLine> ScriptFile::readAll() const&
{
    std::vector<ScriptLine> read;
    read.reserve(lines_.size());
    for (const NumberedLine& line : lines_) read.push_back(this->read(line));
    return read;
}

}  // namespace velisca::cli
