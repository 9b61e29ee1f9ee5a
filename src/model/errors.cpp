// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/errors.hpp"

namespace velisca {

// Raises the game's failures as GameError: the three arithmetic ones carry fixed texts, the two
// conversion ones build a text around the input that did not convert.
void failIntegerOverflow() { throw GameError(std::string(messages::integerOverflow)); }
void failDivisionByZero() { throw GameError(std::string(messages::divisionByZero)); }
void failInvalidOperation() { throw GameError(std::string(messages::invalidOperation)); }

std::string notAnIntegerMessage(std::string_view text)
{
    // The quotes are doubled on each side here, so 1a gives ''1a'' is not a valid integer value;
    // the money message has single ones.
    std::string message = "''";
    message.append(text).append("'' is not a valid integer value");
    return message;
}

std::string notAMoneyAmountMessage(std::string_view text)
{
    std::string message = "'";
    message.append(text).append("' is not a valid floating point value");
    return message;
}

void failNotAnInteger(std::string_view text) { throw GameError(notAnIntegerMessage(text)); }

void failNotAMoneyAmount(std::string_view text) { throw GameError(notAMoneyAmountMessage(text)); }

}  // namespace velisca
