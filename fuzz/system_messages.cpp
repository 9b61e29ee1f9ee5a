// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/system_messages.hpp"

#include <array>

#include "model/errors.hpp"

namespace velisca::fuzz {

namespace {

// The message doesn't say which value failed to read, so both records are searched, and the text
// must match exactly, blanks included.
bool someValueHolds(const Game& game, std::string_view text)
{
    for (std::size_t i = 0; i < Scenario::size; ++i)
        if (game.scenario.text(Scenario::key(i)) == text) return true;
    for (std::size_t i = 0; i < Board::size; ++i)
        if (game.board.text(Board::key(i)) == text) return true;
    return false;
}

// The text between prefix and suffix, when message has exactly that shape.
std::optional<std::string_view> namedText(std::string_view message, std::string_view prefix, std::string_view suffix)
{
    // Prefix and suffix may not share characters. "'' is not a valid integer value." starts and
    // ends as required with the same two quotes; without this test the length below would wrap
    // around.
    if (message.size() < prefix.size() + suffix.size()) return std::nullopt;
    if (!message.starts_with(prefix) || !message.ends_with(suffix)) return std::nullopt;
    return message.substr(prefix.size(), message.size() - prefix.size() - suffix.size());
}

bool isSystemMessage(std::string_view message, const Game& game)
{
    if (message == messages::simulationOver) return true;
    // With the length fixed at one more than the error's, the start and the end together leave
    // room for just the error and its full stop.
    for (std::string_view error : {messages::integerOverflow, messages::divisionByZero, messages::invalidOperation})
        if (message.size() == error.size() + 1 && message.starts_with(error) && message.ends_with('.')) return true;
    // Only the ends are matched, so a text that itself holds quotes comes out whole; "''''" before
    // the suffix's words gives the empty text.
    if (auto text = namedText(message, "''", "'' is not a valid integer value.")) return someValueHolds(game, *text);
    if (auto text = namedText(message, "'", "' is not a valid floating point value."))
        return someValueHolds(game, *text);
    return false;
}

}  // namespace

std::optional<std::string> findUnexpectedMessage(std::string_view output, const Game& game)
{
    constexpr std::string_view boxPrefix = "message: ";
    while (!output.empty()) {
        const auto end = output.find('\n');
        // Must return here: npos + 1 wraps to 0, so the loop would never advance.
        if (end == std::string_view::npos) return "output not ended by a new line: " + std::string(output);
        const std::string_view line = output.substr(0, end);
        output.remove_prefix(end + 1);
        if (!line.starts_with(boxPrefix)) return "not a message box: " + std::string(line);
        if (!isSystemMessage(line.substr(boxPrefix.size()), game))
            return "not a message of the game: " + std::string(line);
    }
    return std::nullopt;
}

}  // namespace velisca::fuzz
