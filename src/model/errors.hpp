// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace velisca {

// Every failure of the game is an exception carrying the text that the error box shows
// (without the full stop, which the box appends).
// The message is kept whole, even when a text it names holds a NUL character.
class GameError : public std::exception {
public:
    explicit GameError(std::string message) : message_(std::make_shared<const std::string>(std::move(message))) {}

    const std::string& message() const noexcept { return *message_; }
    const char* what() const noexcept override { return message_->c_str(); }

private:
    std::shared_ptr<const std::string> message_;  // shared, so that copying never throws
};

namespace messages {
inline constexpr std::string_view simulationOver = "Simulazione Terminata";
inline constexpr std::string_view integerOverflow = "Integer overflow";
inline constexpr std::string_view divisionByZero = "Floating point division by zero";
inline constexpr std::string_view invalidOperation = "Invalid floating point operation";
}  // namespace messages

[[noreturn]] void failIntegerOverflow();
[[noreturn]] void failDivisionByZero();
[[noreturn]] void failInvalidOperation();

// The two conversion errors name the text that did not convert.
std::string notAnIntegerMessage(std::string_view text);
std::string notAMoneyAmountMessage(std::string_view text);
[[noreturn]] void failNotAnInteger(std::string_view text);
[[noreturn]] void failNotAMoneyAmount(std::string_view text);

}  // namespace velisca
