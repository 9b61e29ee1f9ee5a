// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velisca::ui {

// "Informazioni su Velisca": the version, the licence and the credits, as rich text.
QString aboutCaption();
QString aboutText();

}  // namespace velisca::ui
