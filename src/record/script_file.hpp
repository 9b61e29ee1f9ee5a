// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record/script_line.hpp"

namespace velisca::cli {

// A script that cannot be played: the file (and line, when one is to blame) and the reason.
// what() reads "FILE:LINE: reason", or "FILE: reason" for the file as a whole.
class ScriptFileError : public ScriptError {
public:
    ScriptFileError(std::string file, long line, std::string reason);

    const std::string& file() const { return file_; }
    long line() const { return line_; }  // 0 when the file as a whole is to blame
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    long line_;
    std::string reason_;
};

// One line of a script file and its number, counted from 1.
struct NumberedLine {
    long number;
    std::string_view text;
};

// The whole text of a script, read at once and checked to be text before any of it is played:
// UTF-8 without NUL characters. A byte-order mark at the start is not part of the first line;
// a line ends at LF, and a CR before it belongs to the line end.
class ScriptFile {
public:
    // Scripts larger than this are not scripts a person or the game wrote.
    static constexpr std::size_t maxBytes = std::size_t{1} << 30;

    // Reads the file whole; "-" reads standard input. Raises ScriptFileError when the file
    // cannot be opened or read, is a folder, is larger than maxBytes or is not text.
    static ScriptFile read(const std::string& path);
    // The same checks on a text already in memory, named name in messages.
    static ScriptFile ofText(std::string name, std::string text);

    ScriptFile(const ScriptFile&) = delete;
    ScriptFile(ScriptFile&&) noexcept = default;
    ScriptFile& operator=(ScriptFile&&) noexcept = default;

    const std::string& name() const { return name_; }
    const std::vector<NumberedLine>& lines() const { return lines_; }

    // Reads one of its lines kindly; a line that is no command raises ScriptFileError naming
    // this file and the line.
    ScriptLine read(const NumberedLine& line) const;
    // Every line read, checked whole: the first line that is no command raises. The lines point
    // into this file's text, so a file about to vanish gives none.
    std::vector<ScriptLine> readAll() const&;
    std::vector<ScriptLine> readAll() && = delete;

private:
    ScriptFile(std::string name, std::string text);

    std::string name_;
    std::unique_ptr<const std::string> text_;  // on the heap: the lines point into it
    std::vector<NumberedLine> lines_;
};

// Where the text stops being UTF-8 without NUL characters: the offset of the first bad byte and
// what is wrong there, or npos when the whole text is fine.
struct TextProblem {
    std::size_t offset = std::string_view::npos;
    std::string_view reason;
};
TextProblem findTextProblem(std::string_view text);

}  // namespace velisca::cli
