#include "model/errors.hpp"

namespace velisca {

void failIntegerOverflow() { throw GameError(std::string(messages::integerOverflow)); }
void failDivisionByZero() { throw GameError(std::string(messages::divisionByZero)); }
void failInvalidOperation() { throw GameError(std::string(messages::invalidOperation)); }

void failNotAnInteger(std::string_view text)
{
    std::string message = "''";
    message.append(text).append("'' is not a valid integer value");
    throw GameError(message);
}

void failNotAMoneyAmount(std::string_view text)
{
    std::string message = "'";
    message.append(text).append("' is not a valid floating point value");
    throw GameError(message);
}

}  // namespace velisca
