// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/about_box.hpp"

namespace velisca::ui {

QString aboutCaption() { return QStringLiteral("Informazioni su Velisca"); }

// The result is HTML, so whatever shows it must accept rich text, and any "<" or "&" added to the
// wording needs escaping.
QString aboutText()
{
    // VELISCA_VERSION must expand to a quoted string literal: the compiler joins it with its
    // neighbours into one literal, which QStringLiteral requires. A number or a runtime string
    // would not compile here.
    return QStringLiteral("<h3>Velisca " VELISCA_VERSION
                          "</h3>"
                          "<p>Il gioco della gestione delle scorte: una fabbrica, due magazzini e quattro negozi, "
                          "giorno per giorno.</p>"
                          "<p>Velisca è software libero: lo si può ridistribuire e modificare secondo i termini della "
                          "GNU General Public License, versione 3 o (a scelta) successiva "
                          "(GPL-3.0-or-later), pubblicata dalla Free Software Foundation. È distribuito "
                          "SENZA ALCUNA GARANZIA.</p>"
                          "<p><b>Riconoscimenti</b><br>"
                          "Ideazione del gioco e delle regole dei costi: ing. Dorvani.<br>"
                          "Programma: gli sviluppatori di Velisca.<br>"
                          "Finestre e grafici: Qt 6 e Qt Charts. Caratteri: Tahoma, Liberation.</p>");
}

}  // namespace velisca::ui
