// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace velisca::ui {

// The items of the main board's menus, by what they do. Each bears an objectName
// ("azioneApri", "azioneAndamento" …) by which other parts of the game find it and connect to it;
// the items about files start disabled until something is connected to them.
struct BoardActions {
    // "Partita"
    QAction* nuovaPartita;
    QAction* apri;
    QAction* apriLezione;
    QMenu* lezioni;  // "Lezioni": the installed lessons, one item each, filled by the lessons
    QAction* salvaScenario;
    QAction* salvaPartita;
    QAction* esportaGiornate;
    QAction* esportaResoconto;
    QAction* esci;
    // "Visualizza"
    QAction* andamento;
    QAction* registro;
    QAction* finestraLezione;  // checkable: the lesson's window shown
    QAction* classe;
    // "Aiuto"
    QAction* guida;
    QAction* informazioni;
};

// Fills the bar with the menus "Partita", "Visualizza" and "Aiuto": Italian texts with their
// mnemonics, the shortcuts shown beside them and the desktop theme's icons where one fits.
// Nothing is connected here.
BoardActions buildBoardMenus(QMenuBar& bar);

}  // namespace velisca::ui
