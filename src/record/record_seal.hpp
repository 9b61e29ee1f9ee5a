// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nettle/sha2.h>

#include <string>
#include <string_view>

namespace velisca::record {

// A recorded game proves itself whole: it begins with the record's header line and ends with a
// closing line holding the SHA-256 of every byte before it, whatever those lines are:
//
//   # Velisca: partita registrata
//   ...
//   # Velisca: fine della registrazione, sha256 9f86d081884c7d65...
//
// The closing line is a comment, so every script reader plays the record as before, and anyone
// can check it by hand: head -n -1 FILE | sha256sum. A record whose closing line is missing was
// cut short (the game ended before it was written, the disk filled up); one whose sum does not
// match, or with lines after its closing line, was changed after the game wrote it. Scenario
// files, lessons and hand-written scripts are no records and are never checked.

// The first line of every recorded game, without its line end.
inline constexpr std::string_view recordHeaderLine = "# Velisca: partita registrata";
// The closing line up to its sum.
inline constexpr std::string_view sealPrefix = "# Velisca: fine della registrazione, sha256 ";

// What a file's text is, as the window, velisca-cli --class and the report tell it.
enum class RecordState {
    notARecord,  // a scenario file, a lesson, a script written by hand
    whole,       // a recorded game ending with its closing line, and the sum matches
    incomplete,  // a recorded game without its closing line
    modified,    // a closing line whose sum does not match, or lines after it
};

// Reads the state from the whole text of a file, as it was read (byte-order mark included).
RecordState recordStateOf(std::string_view text);

// The word the game shows for a state: "integra", "incompleta", "modificata"; empty for a file
// that is no record.
std::string_view recordStateWord(RecordState state);

// The sum of a record being written, fed with its bytes in order; closingLine() is the line
// (with its LF) that seals everything fed so far, and feeding may go on after it.
class RecordSeal {
public:
    RecordSeal() { sha256_init(&sum_); }
    void add(std::string_view bytes)
    {
        sha256_update(&sum_, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    }
    std::string closingLine() const;

private:
    sha256_ctx sum_;
};

// The closing line of a text, as RecordSeal gives it.
std::string closingLineOf(std::string_view text);

}  // namespace velisca::record
