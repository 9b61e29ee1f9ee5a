#pragma once

#include <QString>
#include <string_view>

// What a screen reader says for a value control: the value's role and its node in words,
// "Posseduto Negozio 1", "Ordine Magazzino A", "Costo ordine Negozio 2 da Magazzino B".
namespace velisca::ui {

QString boardAccessibleName(std::string_view valueName);
QString scenarioAccessibleName(std::string_view valueName);

}  // namespace velisca::ui
