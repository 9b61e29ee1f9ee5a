// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/lesson_identity.hpp"

#include <nettle/sha2.h>

#include "record/lesson_file.hpp"
#include "record/script_prefixes.hpp"

namespace velisca::record {

// Ties a recorded game to the lesson it was played from. The lesson's scenario, defaults included,
// is hashed here, identityOf pairs the result with the title, recordHeaderLines writes both as
// comment lines and lessonOfRecord reads them back. Writing and reading share the two prefix
// constants; changing those, or the bytes hashed here, would stop records already written from
// being matched to their lesson.
std::string lessonFingerprint(const Scenario& scenario)
{
    sha256_ctx context;
    sha256_init(&context);
    const auto add = [&context](std::string_view bytes) {
        sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    };
    for (std::size_t i = 0; i < Scenario::size; ++i) {
        const ScenarioKey key = Scenario::key(i);
        add(scenarioPrefix);
        add(scenario.name(key));
        add("=");
        add(scenario.text(key));
        add("\n");
    }
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * SHA256_DIGEST_SIZE);
    for (const std::uint8_t byte : digest) {
        // The high half comes first: the byte 0xA7 gives "a7".
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

LessonIdentity identityOf(const Lesson& lesson) { return {lesson.title, lessonFingerprint(lessonScenario(lesson))}; }

std::string recordHeaderLines(const LessonIdentity& lesson)
{
    return std::string(recordLessonTitle) + lesson.title + "\n" + std::string(recordLessonFingerprint) +
           lesson.fingerprint + "\n";
}

std::optional<LessonIdentity> lessonOfRecord(std::string_view recordText)
{
    std::optional<std::string> title, fingerprint;
    while (!recordText.empty()) {
        const auto end = recordText.find('\n');
        // Without a line feed end is npos, and substr takes all that is left.
        std::string_view line = recordText.substr(0, end);
        recordText.remove_prefix(end == std::string_view::npos ? recordText.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.starts_with('#')) break;  // the header ends at the first line that plays
        // If the header repeats a line, the last one counts.
        if (line.starts_with(recordLessonTitle)) title = std::string(line.substr(recordLessonTitle.size()));
        if (line.starts_with(recordLessonFingerprint))
            fingerprint = std::string(line.substr(recordLessonFingerprint.size()));
    }
    // One line without the other names no lesson.
    if (!title || !fingerprint) return std::nullopt;
    return LessonIdentity{*title, *fingerprint};
}

}  // namespace velisca::record
