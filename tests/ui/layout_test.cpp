// SPDX-License-Identifier: GPL-3.0-or-later
// What the player and a screen reader find on the two windows.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "board_fixture.hpp"
#include "ui/widgets/picture.hpp"
#include "ui/widgets/value_label.hpp"

namespace velisca::ui::test {
namespace {

// A control of the window, placed on it directly or in a group of its controls, and not a part
// of another control (the edit box inside a combo box) nor of another window. The board is the
// client area of the frame that carries its menu bar.
bool isControlOf(const QWidget* window, const QWidget* w)
{
    // The parent's focus policy tells a control from a part of one: the edit box inside a combo
    // box sits on a widget that takes Tab, while a control placed on the window or in a plain
    // group does not.
    const QWidget* parent = w->parentWidget();
    // Comparing both window() results, not w->window() with window itself, lets the board pass
    // although its top-level window is the frame around it.
    return !w->isWindow() && w->window() == window->window() && parent && !(parent->focusPolicy() & Qt::TabFocus);
}

using Layout = BoardTest;

TEST_F(Layout, WindowsHaveTheirClientSizesAndCaptionButtons)
{
    EXPECT_EQ(board->size(), QSize(898, 720));
    EXPECT_EQ(board->windowTitle(),
              QStringLiteral("Velisca - Simulazione catena logistica di distribuzione - ing. Dorvani"));
    EXPECT_TRUE(board->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(board->windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(dati().size(), QSize(694, 524));
    // Equal minimum and maximum sizes mean that the player cannot resize the scenario window.
    EXPECT_EQ(dati().minimumSize(), dati().maximumSize());
    // windowType() masks out the hint bits, so an exact comparison works. Testing the flags with &
    // Qt::Tool would also match other window types, because their bits overlap.
    EXPECT_EQ(dati().windowType(), Qt::Tool);
    EXPECT_EQ(dati().windowTitle(), QStringLiteral("Velisca - Dati generali"));
    // The two hints are joined, so this passes only when neither is set.
    EXPECT_FALSE(dati().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// Measures the right edges before play and again after twelve days, against the same expected
// numbers. A figure that kept its left edge while its text grew would shift its right edge and
// fail.
TEST_F(Layout, RightAlignedFiguresKeepTheirRightEdgeAsTheyGrow)
{
    struct Case {
        const char* name;
        int rightEdge;
    };
    const std::vector<Case> figures = {{"Profitto", 868}, {"giorno", 148}, {"Ven_F", 463}};
    // Reads the live geometry at the time of the call, so the same lambda serves before and after
    // play. QRect::right() is the last pixel inside, x + width - 1, hence the + 1: an edge of 868
    // means the last column is 867.
    auto rightEdges = [&] {
        std::vector<int> edges;
        for (const Case& c : figures) edges.push_back(onBoard(c.name)->geometry().right() + 1);
        return edges;
    };
    std::vector<int> expected;
    for (const Case& c : figures) expected.push_back(c.rightEdge);
    EXPECT_EQ(rightEdges(), expected);
    // Taken before anything is played, for the comparison at the end of the test.
    const int profitWidth = onBoard("Profitto")->width();

    // The duration is typed before confirming and matches the twelve days stepped below, which
    // bring giorno to two digits.
    type(onScenario("durata"), QStringLiteral("12"));
    confirm();
    for (int day = 0; day < 12; ++day) nextDay();
    EXPECT_EQ(boardText("giorno"), QStringLiteral("12"));
    EXPECT_EQ(rightEdges(), expected);
    // Without a change of width the unchanged edges would prove nothing about growth.
    EXPECT_NE(onBoard("Profitto")->width(), profitWidth);
}

TEST_F(Layout, EveryControlHasANameForScreenReaders)
{
    // The casts give both elements one type, which the braced list needs for its type to be
    // deduced.
    for (QWidget* window : {static_cast<QWidget*>(board.get()), static_cast<QWidget*>(&dati())}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Plain containers are passed over. The dynamic_cast, unlike qobject_cast, does not
            // depend on Picture declaring Q_OBJECT.
            if (isControlOf(window, control) && (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                                                 qobject_cast<QPushButton*>(control) ||
                                                 qobject_cast<QLabel*>(control) || dynamic_cast<Picture*>(control))) {
                // Asks for what a screen reader would receive, which can fall back on a label's or
                // button's own text when no accessible name is set. The tables below are stricter
                // and compare the accessibleName property itself.
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
                // Ends the test on null, because the next line dereferences the interface. An
                // empty name only records a failure, and the loop goes on to the next control.
                ASSERT_NE(spoken, nullptr);
                EXPECT_FALSE(spoken->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
            }
        }
    }
    // From here on board means this table and hides the fixture's window of that name, so the loop
    // over the windows has to come first.
    const std::vector<std::pair<const char*, const char*>> board = {
        {"Pos_N1", "Posseduto Negozio 1"},
        {"ordine_Ma", "Ordine Magazzino A"},
        {"Ric_TN", "Ricavo Totali"},
        {"mag_N3", "Magazzino fornitore Negozio 3"},
        {"Qm_N2_Mb", "Quantità suggerita Negozio 2 da Magazzino B"},
        {"Ven_N4", "Venduto Negozio 4"},
        {"Ven_F", "Venduto Fabbrica"},
    };
    for (const auto& [name, words] : board)
        EXPECT_EQ(onBoard(name)->accessibleName(), QString::fromUtf8(words)) << name;
    const std::vector<std::pair<const char*, const char*>> scenario = {
        {"C_ordine_N1_Mb", "Costo ordine Negozio 1 da Magazzino B"},
        {"Viaggio_Ma", "Tempo viaggio Magazzino A"},
        {"C_pezzo", "Costo pezzo"},
        {"Pos_N2", "Già in Negozio 2"},
    };
    for (const auto& [name, words] : scenario)
        EXPECT_EQ(onScenario(name)->accessibleName(), QString::fromUtf8(words)) << name;
}

// Every value, field and button says what it is and in which unit, on the screen and to a
// screen reader alike.
TEST_F(Layout, EveryControlHasATooltipInItalianWithItsUnit)
{
    for (QWidget* window : {static_cast<QWidget*>(board.get()), static_cast<QWidget*>(&dati())}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Controls without an object name are skipped, as are parts of other controls.
            if (!isControlOf(window, control) || control->objectName().isEmpty()) continue;
            // Narrower than the check of spoken names: of the labels only ValueLabel counts, so
            // plain captions and pictures need no tooltip.
            const bool value = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                               qobject_cast<QPushButton*>(control) || dynamic_cast<ValueLabel*>(control);
            if (!value) continue;
            EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
            // The description must be the tooltip word for word, so changing one text means
            // changing the other.
            EXPECT_EQ(control->accessibleDescription(), control->toolTip()) << control->objectName().toStdString();
        }
    }
    // Links read from supplier to receiver, the reverse of the object name: Qm_N1_Ma is "Magazzino
    // A → Negozio 1". This table too hides the fixture's board.
    const std::vector<std::pair<const char*, const char*>> board = {
        {"Qm_N1_Ma", "Lotto economico (EOQ) per il collegamento Magazzino A → Negozio 1, in pezzi"},
        {"Qm_Mb", "Lotto economico (EOQ) per il collegamento Fabbrica → Magazzino B, in pezzi"},
        {"Ven_N2", "Venduto Negozio 2: domanda dell'ultimo giorno, in pezzi; può superare i pezzi venduti"},
        {"Ven_TN", "Venduto Totali: pezzi venduti dai quattro negozi dall'inizio della partita, in pezzi"},
        {"Mant_Ma", "Costo mantenimento Magazzino A: costi di mantenimento dall'inizio della partita, in €"},
        {"ordine_N3",
         "Ordine Negozio 3: pezzi da spedire dal magazzino scelto al prossimo giorno, in pezzi "
         "(0: nessun ordine)"},
        {"ordine_Ma",
         "Ordine Magazzino A: pezzi da spedire dalla Fabbrica al prossimo giorno, in pezzi "
         "(0: nessun ordine)"},
        {"mag_N4",
         "Magazzino fornitore Negozio 4: A o B (anche a o b); con un altro testo l'ordine resta nella "
         "casella"},
        {"gg_Mb", "Giorni all'arrivo della merce in viaggio verso Magazzino B, in giorni"},
        {"Profitto", "Profitto della partita finora: ricavi meno costi di acquisto, d'ordine e di mantenimento, in €"},
    };
    for (const auto& [name, words] : board) EXPECT_EQ(onBoard(name)->toolTip(), QString::fromUtf8(words)) << name;
    const std::vector<std::pair<const char*, const char*>> scenario = {
        {"C_ordine_N1_Mb", "Costo ordine Magazzino B → Negozio 1: costo di una spedizione, in €/viaggio"},
        {"Viaggio_Ma", "Tempo viaggio Fabbrica → Magazzino A, in giorni"},
        {"C_scorte_N2",
         "Costo mantenimento Negozio 2: quota annua del costo del pezzo per ogni pezzo posseduto, "
         "in €/anno"},
        {"Pos_Mb", "Scorta iniziale di Magazzino B, in pezzi"},
        {"durata", "Durata della partita, in giorni"},
    };
    for (const auto& [name, words] : scenario) EXPECT_EQ(onScenario(name)->toolTip(), QString::fromUtf8(words)) << name;
}

// The typed text of the demand kind takes the general data's field colour.
TEST_F(Layout, DemandKindTextHasTheGeneralDataColour)
{
    auto* kind = qobject_cast<QComboBox*>(onScenario("TipoVendite"));
    ASSERT_NE(kind, nullptr);
    // lineEdit() is null for a combo box that is not editable, so this also checks that the demand
    // kind can be typed.
    ASSERT_NE(kind->lineEdit(), nullptr);
    EXPECT_EQ(kind->lineEdit()->palette().color(QPalette::Active, QPalette::Text), QColor(0x00, 0x00, 0x40));
    EXPECT_EQ(kind->lineEdit()->palette().color(QPalette::Active, QPalette::Base), QColor(0xC1, 0xE0, 0xFF));
    EXPECT_EQ(kind->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0x00, 0x00, 0x40));
    // Drawn so: the text's pixels are of that colour.
    const QImage drawn = kind->lineEdit()->grab().toImage();
    // Drawn so: the darkest pixels of the text are that navy, up to the smoothing of the glyphs.
    QColor darkest = Qt::white;
    // Starts from white and keeps the pixel of lowest lightness. The text colour 000040 has
    // lightness 32, far below the light field C1E0FF, so a glyph pixel wins wherever text is
    // drawn.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixelColor(x, y).lightness() < darkest.lightness()) darkest = drawn.pixelColor(x, y);
    // The four bounds surround 000040: red and green at most 16, blue from 56 to 80. Black text
    // would fail on blue, and a field with no text drawn would fail on red.
    EXPECT_LE(darkest.red(), 0x10) << darkest.name().toStdString();
    EXPECT_LE(darkest.green(), 0x10) << darkest.name().toStdString();
    EXPECT_GE(darkest.blue(), 0x38) << darkest.name().toStdString();
    EXPECT_LE(darkest.blue(), 0x50) << darkest.name().toStdString();
}

// Walks the focus chain from first, keeping the controls that take the focus with Tab.
std::vector<QString> tabWalk(QWidget* first, std::size_t count)
{
    std::vector<QString> names;
    // Begins with first itself, which is listed too if it qualifies, and stops once count names
    // are gathered.
    for (QWidget* w = first; names.size() < count; w = w->nextInFocusChain()) {
        const bool control = isControlOf(first->window(), w);
        // isHidden() is true only for a widget hidden itself, not for one whose window is merely
        // not shown, so the walk also works on a closed window.
        if (control && w->focusPolicy() & Qt::TabFocus && !w->isHidden()) names.push_back(w->objectName());
        // The focus chain is a ring. Stopping after one full round keeps the loop from running
        // forever when fewer than count controls qualify.
        if (w->nextInFocusChain() == first) break;
    }
    return names;
}

// Each list is a stretch of the order and also sets how many names the walk collects. A walk that
// finds fewer returns a shorter list and fails the comparison.
TEST_F(Layout, TabOrderFollowsTheBoardAndTheScenarioWindow)
{
    const std::vector<QString> scenario = {
        QStringLiteral("conferma"),    QStringLiteral("durata"),     QStringLiteral("R_pezzo"),
        QStringLiteral("anno"),        QStringLiteral("venditemax"), QStringLiteral("TipoVendite"),
        QStringLiteral("C_ordine_Ma"), QStringLiteral("C_pezzo"),
    };
    EXPECT_EQ(tabWalk(onScenario("conferma"), scenario.size()), scenario);
    const std::vector<QString> boardOrder = {
        QStringLiteral("Pos_Ma"), QStringLiteral("Pos_Mb"), QStringLiteral("Pos_N1"),
        QStringLiteral("Ven_N1"), QStringLiteral("Pos_N2"),
    };
    EXPECT_EQ(tabWalk(onBoard("Pos_Ma"), boardOrder.size()), boardOrder);
    // A second walk starts further along the board, at Pos_N4, and checks the passage from the
    // boxes to the buttons and on to the first order field.
    const std::vector<QString> play = {
        QStringLiteral("Pos_N4"), QStringLiteral("calcolo"),   QStringLiteral("VediDati"),
        QStringLiteral("Nuova"),  QStringLiteral("ordine_Ma"),
    };
    EXPECT_EQ(tabWalk(onBoard("Pos_N4"), play.size()), play);
}

TEST_F(Layout, ReadOnlyBoxesTakeTheFocusAndSelectionButNoText)
{
    closeScenarioWindow();
    auto* stock = qobject_cast<QLineEdit*>(onBoard("Pos_N1"));
    ASSERT_NE(stock, nullptr);
    // Masked because alignment() carries the vertical flags as well.
    EXPECT_EQ(stock->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    stock->setFocus();
    QTest::keyClick(stock, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(stock->selectedText(), QStringLiteral("20"));
    // The whole text is still selected here, so a box that accepted typing would replace 20 with
    // 99. The unchanged 20 shows that the keys were refused.
    QTest::keyClicks(stock, QStringLiteral("99"));
    EXPECT_EQ(boardText("Pos_N1"), QStringLiteral("20"));
}

}  // namespace
}  // namespace velisca::ui::test
