// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/board_menus.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace velisca::ui {

namespace {

struct Item {
    const char* objectName;
    const char* text;  // UTF-8, with its mnemonic
    // Empty, written {}, for an entry without a shortcut; addItem() then sets none.
    QKeySequence shortcut;
    // Must be "" and not null when there is no icon, because addItem() reads its first character.
    const char* themeIcon;  // empty when no icon of the theme fits
    // The state at the start; the caller can change it later through the action in BoardActions.
    bool enabled;
};

QMenu* addMenu(QMenuBar& bar, const char* objectName, const char* text)
{
    QMenu* menu = bar.addMenu(QString::fromUtf8(text));
    menu->setObjectName(QString::fromLatin1(objectName));
    // A screen reader says the menu's name without its mnemonic.
    menu->setAccessibleName(QString(QString::fromUtf8(text)).remove(QLatin1Char('&')));
    return menu;
}

QAction* addItem(QMenu& menu, const Item& item)
{
    // The menu owns the action, so the pointers kept in BoardActions are valid only while the
    // menus live.
    QAction* action = menu.addAction(QString::fromUtf8(item.text));
    action->setObjectName(QString::fromLatin1(item.objectName));
    if (!item.shortcut.isEmpty()) action->setShortcut(item.shortcut);
    // fromTheme() gives an empty icon when the theme lacks the name; the entry then shows its text
    // alone.
    if (*item.themeIcon) action->setIcon(QIcon::fromTheme(QString::fromLatin1(item.themeIcon)));
    action->setEnabled(item.enabled);
    return action;
}

}  // namespace

// Builds the menus from left to right, with the entries of each in the order of the calls. No
// action is connected here, so the caller has to give each one its effect.
BoardActions buildBoardMenus(QMenuBar& bar)
{
    bar.setObjectName(QStringLiteral("barraMenu"));
    bar.setAccessibleName(QStringLiteral("Barra dei menu"));
    BoardActions a{};

    QMenu& partita = *addMenu(bar, "menuPartita", "&Partita");
    // Mnemonics should stay distinct within a menu, or the key only moves between the entries that
    // share it: "Apri &lezione…" takes L, since "&Apri…" has A.
    a.nuovaPartita = addItem(partita, {"azioneNuovaPartita", "&Nuova partita", {}, "document-new", true});
    partita.addSeparator();
    a.apri = addItem(partita, {"azioneApri", "&Apri…", QKeySequence(Qt::CTRL | Qt::Key_O), "document-open", false});
    a.apriLezione = addItem(partita, {"azioneApriLezione", "Apri &lezione…", {}, "document-open", false});
    // A submenu hangs from a menu, not from the bar, so addMenu() above cannot build it and its
    // names are set here.
    a.lezioni = partita.addMenu(QStringLiteral("Le&zioni"));
    a.lezioni->setObjectName(QStringLiteral("menuLezioni"));
    // menuAction() is the submenu's entry in its parent menu, an object of its own with a name of
    // its own.
    a.lezioni->menuAction()->setObjectName(QStringLiteral("azioneMenuLezioni"));
    a.lezioni->setAccessibleName(QStringLiteral("Lezioni"));
    a.lezioni->setEnabled(false);
    a.salvaScenario = addItem(partita, {"azioneSalvaScenario", "&Salva scenario…", QKeySequence(Qt::CTRL | Qt::Key_S),
                                        "document-save", false});
    a.salvaPartita = addItem(partita, {"azioneSalvaPartita", "Salva &partita…",
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "document-save-as", false});
    partita.addSeparator();
    a.esportaGiornate = addItem(partita, {"azioneEsportaGiornate", "Esporta &giornate (CSV)…",
                                          QKeySequence(Qt::CTRL | Qt::Key_E), "x-office-spreadsheet", false});
    a.esportaResoconto = addItem(partita, {"azioneEsportaResoconto", "Esporta &resoconto (PDF)…",
                                           QKeySequence(Qt::CTRL | Qt::Key_P), "x-office-document", false});
    partita.addSeparator();
    a.esci = addItem(partita, {"azioneEsci", "&Esci", QKeySequence(Qt::CTRL | Qt::Key_Q), "application-exit", true});
    // On macOS this role moves the entry to the application menu; without it Qt guesses from the
    // entry's text, looking for English words.
    a.esci->setMenuRole(QAction::QuitRole);

    QMenu& visualizza = *addMenu(bar, "menuVisualizza", "&Visualizza");
    a.andamento = addItem(visualizza, {"azioneAndamento", "&Andamento", QKeySequence(Qt::CTRL | Qt::Key_G), "", false});
    a.registro = addItem(visualizza, {"azioneRegistro", "&Registro", QKeySequence(Qt::CTRL | Qt::Key_R), "", false});
    a.finestraLezione =
        addItem(visualizza, {"azioneFinestraLezione", "&Lezione", QKeySequence(Qt::CTRL | Qt::Key_L), "", false});
    a.finestraLezione->setCheckable(true);
    visualizza.addSeparator();
    a.classe =
        addItem(visualizza, {"azioneClasse", "&Classe…", QKeySequence(Qt::CTRL | Qt::Key_K), "folder-open", false});

    QMenu& aiuto = *addMenu(bar, "menuAiuto", "&Aiuto");
    a.guida = addItem(aiuto, {"azioneGuida", "&Guida", QKeySequence(Qt::Key_F1), "help-contents", true});
    aiuto.addSeparator();
    a.informazioni = addItem(aiuto, {"azioneInformazioni", "&Informazioni su Velisca", {}, "help-about", true});
    a.informazioni->setMenuRole(QAction::AboutRole);
    return a;
}

}  // namespace velisca::ui
