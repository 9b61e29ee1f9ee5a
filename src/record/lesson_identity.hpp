// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/scenario.hpp"

namespace velisca::record {

struct Lesson;

// Which lesson a recorded game was played from. The record's header (its comment lines before
// the first line that is not a comment) names it in two lines, right after the line that says
// when the record began:
//
//   # lezione: TITLE
//   # impronta della lezione: FINGERPRINT
//
// TITLE is the lesson's lezione.titolo, as the lesson has it. FINGERPRINT is the SHA-256 of the
// lesson's scenario, in 64 lowercase hexadecimal digits: the 41 texts that opening the lesson
// puts in the fields (the defaults, with the lesson's scenario lines put in) as the lines
// "scenario.NAME=TEXT\n", UTF-8, in the order of the scenario window's New game list (the order
// of a saved scenario file). Two lessons with the same scenario share their fingerprint,
// whatever their titles, texts, seeds and comments.
//
// A record made without a lesson has neither line. A record that a replay continued names the
// lesson that the replayed record named.
struct LessonIdentity {
    std::string title;
    std::string fingerprint;

    bool operator==(const LessonIdentity&) const = default;
};

inline constexpr std::string_view recordLessonTitle = "# lezione: ";
inline constexpr std::string_view recordLessonFingerprint = "# impronta della lezione: ";

// The fingerprint of a scenario's 41 texts.
std::string lessonFingerprint(const Scenario& scenario);
LessonIdentity identityOf(const Lesson& lesson);

// The two header lines, each ending in a line feed.
std::string recordHeaderLines(const LessonIdentity& lesson);

// The lesson a record's header names, if it names one with both lines.
std::optional<LessonIdentity> lessonOfRecord(std::string_view recordText);

}  // namespace velisca::record
