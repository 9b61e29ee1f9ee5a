#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velisca {

// Every failure of the game is an exception carrying the text that the error box shows
// (without the full stop, which the box appends).
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
[[noreturn]] void failNotAnInteger(std::string_view text);
[[noreturn]] void failNotAMoneyAmount(std::string_view text);

}  // namespace velisca
