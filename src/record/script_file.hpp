// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/file_identity.hpp"
#include "record/script_line.hpp"

namespace velisca::record {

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

// The lines of a script, found one after the other in its text as they are walked: a line
// costs no memory of its own, whatever the number of lines.
class ScriptLines {
public:
    class iterator {
    public:
        using value_type = NumberedLine;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        NumberedLine operator*() const { return current_; }
        const NumberedLine* operator->() const { return &current_; }
        iterator& operator++()
        {
            advance();
            return *this;
        }
        iterator operator++(int)
        {
            iterator before = *this;
            advance();
            return before;
        }
        bool operator==(const iterator& other) const
        {
            return rest_.data() == other.rest_.data() && done_ == other.done_;
        }

    private:
        friend class ScriptLines;
        explicit iterator(std::string_view text) : rest_(text), done_(text.empty()) { take(); }
        void take();
        void advance();

        std::string_view rest_;  // from the start of the current line
        NumberedLine current_{0, {}};
        bool done_ = true;
    };

    explicit ScriptLines(std::string_view text) : text_(text) {}
    iterator begin() const { return iterator(text_); }
    iterator end() const { return iterator(text_.substr(text_.size())); }
    bool empty() const { return text_.empty(); }

private:
    std::string_view text_;
};

// The whole text of a script, read at once and checked to be text before any of it is played:
// UTF-8 without NUL characters. A byte-order mark at the start is not part of the first line;
// a line ends at LF, and a CR before it belongs to the line end. The file is held once, as it
// was read; its lines are views into it.
class ScriptFile {
public:
    // Scripts larger than this are not scripts a person or the game wrote.
    static constexpr std::size_t maxBytes = std::size_t{1} << 30;

    // Reads the file whole; "-" reads standard input. Each chunk is checked as it comes in, so
    // a device without end (/dev/zero, /dev/urandom) or a binary file stops at its first chunk.
    // Raises ScriptFileError when the file cannot be opened or read, is a folder, is larger
    // than maxBytes, is not text or does not fit in the memory left.
    static ScriptFile read(const std::string& path);
    // The same checks on a text already in memory, named name in messages.
    static ScriptFile ofText(std::string name, std::string text);

    ScriptFile(const ScriptFile&) = delete;
    ScriptFile(ScriptFile&&) noexcept = default;
    ScriptFile& operator=(ScriptFile&&) noexcept = default;

    const std::string& name() const { return name_; }
    ScriptLines lines() const { return ScriptLines(body()); }
    // The text as it was read, byte-order mark included.
    const std::string& text() const { return *text_; }
    // The file it was read from (standard input's too); nothing for a text made in memory.
    const std::optional<FileIdentity>& identity() const { return identity_; }

    // Reads one of its lines kindly; a line that is no command raises ScriptFileError naming
    // this file and the line.
    ScriptLine read(const NumberedLine& line) const;
    // Reads every line, the first that is no command raising, and keeps none of them.
    void check() const;

private:
    ScriptFile(std::string name, std::string text, bool checked);
    std::string_view body() const;

    std::string name_;
    std::unique_ptr<const std::string> text_;  // on the heap: the lines point into it
    std::optional<FileIdentity> identity_;
};

// Where the text stops being UTF-8 without NUL characters: the offset of the first bad byte and
// what is wrong there, or npos when the whole text is fine.
struct TextProblem {
    std::size_t offset = std::string_view::npos;
    std::string_view reason;
};
TextProblem findTextProblem(std::string_view text);

}  // namespace velisca::record
