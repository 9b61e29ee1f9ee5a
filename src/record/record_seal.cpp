// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_seal.hpp"

#include <array>

namespace velisca::record {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string hexOf(const std::array<std::uint8_t, SHA256_DIGEST_SIZE>& digest)
{
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

bool startsWithLine(std::string_view text, std::string_view line)
{
    return text.starts_with(line) &&
           (text.size() == line.size() || text[line.size()] == '\n' || text.substr(line.size()).starts_with("\r\n"));
}

}  // namespace

std::string RecordSeal::closingLine() const
{
    sha256_ctx copy = sum_;  // the record goes on being summed
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&copy, digest.size(), digest.data());
    return std::string(sealPrefix) + hexOf(digest) + "\n";
}

std::string closingLineOf(std::string_view text)
{
    RecordSeal seal;
    seal.add(text);
    return seal.closingLine();
}

RecordState recordStateOf(std::string_view text)
{
    std::string_view body = text;
    if (body.starts_with(byteOrderMark)) body.remove_prefix(byteOrderMark.size());
    if (!startsWithLine(body, recordHeaderLine)) return RecordState::notARecord;

    // The last line, without the line end that a closing line written whole has.
    std::string_view withoutEnd = text;
    if (withoutEnd.ends_with('\n')) withoutEnd.remove_suffix(1);
    const std::size_t lastStart = withoutEnd.rfind('\n') == std::string_view::npos ? 0 : withoutEnd.rfind('\n') + 1;
    const std::string_view last = withoutEnd.substr(lastStart);
    // A closing line is a line of its own: the same words inside a typed text are that text's.
    // One before the last line: lines were added after it.
    const bool sealLast = last.starts_with(sealPrefix);
    const std::size_t sealBefore = text.substr(0, lastStart).find("\n" + std::string(sealPrefix));
    if (sealBefore != std::string_view::npos) return RecordState::modified;
    if (!sealLast) return RecordState::incomplete;
    // A closing line cut short is no closing line yet.
    constexpr std::size_t sumLength = 2 * SHA256_DIGEST_SIZE;
    if (last.size() < sealPrefix.size() + sumLength && !text.ends_with('\n')) return RecordState::incomplete;
    const std::string expected = closingLineOf(text.substr(0, lastStart));
    return std::string_view(expected).substr(0, expected.size() - 1) == last ? RecordState::whole : RecordState::modified;
}

std::string_view recordStateWord(RecordState state)
{
    switch (state) {
    case RecordState::whole: return "integra";
    case RecordState::incomplete: return "incompleta";
    case RecordState::modified: return "modificata";
    case RecordState::notARecord: return "";
    }
    return "";
}

}  // namespace velisca::record
