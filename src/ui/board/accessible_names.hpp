// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

class QWidget;

// What a screen reader says for a value control: the value's role and its node in words,
// "Posseduto Negozio 1", "Ordine Magazzino A", "Costo ordine Negozio 2 da Magazzino B"; and
// what the control tells, with its unit, shown as its tooltip and read as its accessible
// description: "Lotto economico (EOQ) per il collegamento Magazzino A → Negozio 1, in pezzi".
namespace velisca::ui {

QString boardAccessibleName(std::string_view valueName);
QString scenarioAccessibleName(std::string_view valueName);

// By the name of a value or of a button; empty for a name that has none.
QString boardDescription(std::string_view controlName);
QString scenarioDescription(std::string_view controlName);

// The description becomes the control's tooltip and its accessible description.
void describe(QWidget& control, const QString& description);

}  // namespace velisca::ui
