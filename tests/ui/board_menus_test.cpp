// SPDX-License-Identifier: GPL-3.0-or-later
// The main board's menu bar: its menus and items, and what the items do.

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>

#include "board_fixture.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/day_log_window.hpp"

namespace velisca::ui::test {
namespace {

using BoardMenus = BoardTest;

// One menu item as the board should show it. The text keeps its "&" mnemonic and its ellipsis, and
// is compared as UTF-8; the object name is compared as Latin-1.
struct Item {
    const char* objectName;
    const char* text;
    // A default key sequence, written {} in the table, equals that of an action without a
    // shortcut.
    QKeySequence shortcut;
    bool enabled;
};

// One menu with its items from top to bottom. Separators aren't listed, as the comparison skips
// them.
struct Menu {
    const char* objectName;
    const char* title;
    std::vector<Item> items;
};

// The order of menus and items here is the order checked on the bar, so an item moved in the menu
// must be moved here too. The enabled flags hold for the state just after SetUp, with the scenario
// window open.
const std::vector<Menu>& expectedMenus()
{
    // Built at the first call and shared by the later ones, so the references taken from it stay
    // valid throughout the test.
    static const std::vector<Menu> menus = {
        {"menuPartita",
         "&Partita",
         {
             {"azioneNuovaPartita", "&Nuova partita", {}, true},
             // The file items wait while the scenario window, open at start, has the game's input.
             {"azioneApri", "&Apri…", QKeySequence(QStringLiteral("Ctrl+O")), false},
             {"azioneApriLezione", "Apri &lezione…", {}, false},
             {"azioneMenuLezioni", "Le&zioni", {}, false},
             {"azioneSalvaScenario", "&Salva scenario…", QKeySequence(QStringLiteral("Ctrl+S")), false},
             {"azioneSalvaPartita", "Salva &partita…", QKeySequence(QStringLiteral("Ctrl+Shift+S")), false},
             {"azioneEsportaGiornate", "Esporta &giornate (CSV)…", QKeySequence(QStringLiteral("Ctrl+E")), true},
             {"azioneEsportaResoconto", "Esporta &resoconto (PDF)…", QKeySequence(QStringLiteral("Ctrl+P")), true},
             {"azioneEsci", "&Esci", QKeySequence(QStringLiteral("Ctrl+Q")), true},
         }},
        {"menuVisualizza",
         "&Visualizza",
         {
             {"azioneAndamento", "&Andamento", QKeySequence(QStringLiteral("Ctrl+G")), true},
             {"azioneRegistro", "&Registro", QKeySequence(QStringLiteral("Ctrl+R")), true},
             // Until a lesson is opened.
             {"azioneFinestraLezione", "&Lezione", QKeySequence(QStringLiteral("Ctrl+L")), false},
             {"azioneClasse", "&Classe…", QKeySequence(QStringLiteral("Ctrl+K")), true},
         }},
        {"menuAiuto",
         "&Aiuto",
         {
             {"azioneGuida", "&Guida", QKeySequence(QStringLiteral("F1")), true},
             {"azioneInformazioni", "&Informazioni su Velisca", {}, true},
         }},
    };
    return menus;
}

// Takes out each "&", so "&Salva scenario…" becomes "Salva scenario…", the form expected as the
// spoken name.
QString withoutMnemonic(const char* text) { return QString::fromUtf8(text).remove(QLatin1Char('&')); }

// Walks the bar and the table side by side. The scenario window is left open on purpose, because
// the table's enabled flags describe that state.
TEST_F(BoardMenus, MenuBarHoldsTheMenusAndItemsInOrderWithTheirShortcutsAndSpokenNames)
{
    QMenuBar* bar = board->frame().menuBar();
    const QList<QAction*> titles = bar->actions();
    // Fatal, because the loop uses the table's indexes on the bar's actions. The item counts are
    // checked the same way before their loop.
    ASSERT_EQ(titles.size(), qsizetype(expectedMenus().size()));
    for (std::size_t m = 0; m < expectedMenus().size(); ++m) {
        const Menu& expected = expectedMenus()[m];
        QMenu* menu = titles[qsizetype(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(expected.objectName));
        EXPECT_EQ(menu->title(), QString::fromUtf8(expected.title));
        EXPECT_EQ(menu->accessibleName(), withoutMnemonic(expected.title));

        std::vector<QAction*> items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) items.push_back(action);
        ASSERT_EQ(items.size(), expected.items.size()) << expected.objectName;
        QAccessibleInterface* spokenMenu = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(spokenMenu, nullptr);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& item = expected.items[i];
            EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(item.objectName));
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(item.text)) << item.objectName;
            EXPECT_EQ(items[i]->shortcut(), item.shortcut) << item.objectName;
            EXPECT_EQ(items[i]->isEnabled(), item.enabled) << item.objectName;
            // Looking the name up from the frame must lead to this same action, so an action
            // elsewhere that took the name and was found first would fail here.
            EXPECT_EQ(board->frame().findChild<QAction*>(QString::fromLatin1(item.objectName)), items[i]);
            // The accessible children include separators while items leaves them out, so i can't
            // be used. With one separator before it, the item at i = 1 is child 2.
            const int index = int(menu->actions().indexOf(items[i]));
            QAccessibleInterface* spokenItem = spokenMenu->child(index);
            ASSERT_NE(spokenItem, nullptr);
            EXPECT_EQ(spokenItem->text(QAccessible::Name), withoutMnemonic(item.text)) << item.objectName;
        }
    }
}

// The bar must add to the frame's height and take nothing from the board: with a bar 22 pixels
// high the board stays 898 by 720, starts at (0, 22), and the frame is 898 by 742.
TEST_F(BoardMenus, MenuBarLiesAboveTheClientAreaWhichKeepsItsSize)
{
    closeScenarioWindow();
    BoardFrame& frame = board->frame();
    EXPECT_EQ(frame.centralWidget(), board.get());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(board->size(), QSize(898, 720));
    EXPECT_EQ(board->mapTo(&frame, QPoint(0, 0)), QPoint(0, frame.menuBar()->height()));
    EXPECT_EQ(frame.size(), QSize(898, 720 + frame.menuBar()->height()));
    EXPECT_EQ(frame.windowTitle(), board->windowTitle());
    EXPECT_TRUE(frame.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Two days are played first, so that the zeros checked after the trigger can't be those of an
// untouched game.
TEST_F(BoardMenus, NewGameItemDoesWhatTheNewGameButtonDoes)
{
    confirm();
    nextDay();
    nextDay();
    ASSERT_EQ(boardText("giorno"), QStringLiteral("2"));
    board->actions().nuovaPartita->trigger();
    EXPECT_EQ(boardText("giorno"), QStringLiteral("0"));
    EXPECT_EQ(boardText("Profitto"), QStringLiteral("0"));
    EXPECT_TRUE(dati().isVisible());
    EXPECT_TRUE(onScenario("conferma")->isVisible());
}

// Both windows are opened first so that there is something to close. Their references are read
// after the quit, so closing must hide these windows and not destroy them.
TEST_F(BoardMenus, QuitShortcutClosesTheBoardAndTheRunsWindows)
{
    closeScenarioWindow();
    QWidget& charts = board->debrief().openCharts();
    QWidget& log = board->debrief().openLog();
    // The other windows may have become active when they opened, and a shortcut depends on which
    // window is active.
    board->frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board->frame()));
    // Sent to a control and not to the frame, so the shortcut must also work while the player is
    // in a box.
    QTest::keyClick(onBoard("Pos_Ma"), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(board->frame().isVisible());
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(charts.isVisible());
    EXPECT_FALSE(log.isVisible());
}

TEST_F(BoardMenus, GuideOpensTheItalianGuideBesideTheBoard)
{
    closeScenarioWindow();
    EXPECT_EQ(board->actions().guida->shortcut(), QKeySequence(Qt::Key_F1));
    board->actions().guida->trigger();
    auto* guide = board->findChild<QWidget*>(QStringLiteral("finestraGuida"));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    // The guide is a child of the board, which is how it is found by name, yet it must be a window
    // of its own.
    EXPECT_TRUE(guide->isWindow());
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("Velisca - Guida"));
    auto* text = guide->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    // The guide covers what the player and the teacher need, each under its heading.
    const QString shown = text->toPlainText();
    // Read as UTF-8 because of headings such as "La modalità tutor". The loop goes on after a
    // failure, so one run names each missing heading.
    for (const char* heading :
         {"Come si gioca", "Che cosa fa un giorno, in ordine", "Il tabellone, casella per casella",
          "La finestra Dati generali e le regole dei costi", "Il lotto economico", "Tasti",
          "File, esportazioni e lezioni", "Per il docente", "Preparare una lezione", "Consegnarla alla classe",
          "Raccogliere le partite", "La classifica e i resoconti", "La modalità tutor", "Riga di comando"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(heading))) << heading;
    // The players' part keeps the hidden mode hidden: only the teachers' part explains it.
    const QString players = shown.left(shown.indexOf(QStringLiteral("Per il docente")));
    // The text is cut at the first "Per il docente". If those words were missing, left(-1) would
    // give the whole guide and the check would cover the teachers' part as well. The search minds
    // capitals: it looks for "tutor" in lower case.
    EXPECT_FALSE(players.contains(QStringLiteral("tutor"))) << players.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("**"))) << "the Markdown is shown as text, not as its marks";
    // A second call brings back the same window.
    guide->close();
    // The guide pointer is still used after the close, so closing must keep the window alive. One
    // match by name shows that the second call made no other.
    board->actions().guida->trigger();
    EXPECT_EQ(board->findChildren<QWidget*>(QStringLiteral("finestraGuida")).size(), 1);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(BoardMenus, AboutShowsVersionLicenceAndCredits)
{
    closeScenarioWindow();
    board->actions().informazioni->trigger();
    // Fatal, because the lines below read the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::about);
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Informazioni su Velisca"));
    // The version macro must be a string literal, since the compiler joins it to the words before
    // it.
    for (const char* words : {"Velisca " VELISCA_VERSION, "GPL-3.0-or-later", "Riconoscimenti", "ing. Dorvani"})
        EXPECT_TRUE(boxes.boxes[0].text.contains(QString::fromUtf8(words))) << words;
}

}  // namespace
}  // namespace velisca::ui::test
