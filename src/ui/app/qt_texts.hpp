// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace velisca::ui {

// Qt's own texts (the file dialogs' "Cerca in:", "Nome file:", the buttons "Salva" and "Annulla")
// in the game's language, from the translations the system installs for Qt. False when they
// are not installed: Qt then speaks English.
bool speakItalianInQtTexts(QCoreApplication& app);

}  // namespace velisca::ui
