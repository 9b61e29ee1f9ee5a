// What the player and a screen reader find on the two windows.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "board_fixture.hpp"
#include "ui/picture.hpp"

namespace velisca::ui::test {
namespace {

// A control of the window, placed on it directly or in a group of its controls, and not a part
// of another control (the edit box inside a combo box) nor of another window. The board is the
// client area of the frame that carries its menu bar.
bool isControlOf(const QWidget* window, const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return !w->isWindow() && w->window() == window->window() && parent && !(parent->focusPolicy() & Qt::TabFocus);
}

using Layout = BoardTest;

TEST_F(Layout, WindowsHaveTheirClientSizesAndCaptionButtons)
{
    EXPECT_EQ(board->size(), QSize(898, 720));
    EXPECT_EQ(board->windowTitle(), QStringLiteral("Velisca - Simulazione catena logistica di distribuzione - ing. Dorvani"));
    EXPECT_TRUE(board->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(board->windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(dati().size(), QSize(694, 524));
    EXPECT_EQ(dati().minimumSize(), dati().maximumSize());
    EXPECT_EQ(dati().windowType(), Qt::Tool);
    EXPECT_EQ(dati().windowTitle(), QStringLiteral("Velisca - Dati generali"));
    EXPECT_FALSE(dati().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(Layout, RightAlignedFiguresKeepTheirRightEdgeAsTheyGrow)
{
    struct Case { const char* name; int rightEdge; };
    const std::vector<Case> figures = {{"Profitto", 868}, {"giorno", 148}, {"Ven_F", 463}};
    auto rightEdges = [&] {
        std::vector<int> edges;
        for (const Case& c : figures) edges.push_back(onBoard(c.name)->geometry().right() + 1);
        return edges;
    };
    const std::vector<int> expected = {868, 148, 463};
    EXPECT_EQ(rightEdges(), expected);
    const int profitWidth = onBoard("Profitto")->width();

    type(onScenario("durata"), QStringLiteral("12"));
    confirm();
    for (int day = 0; day < 12; ++day) nextDay();
    EXPECT_EQ(boardText("giorno"), QStringLiteral("12"));
    EXPECT_EQ(rightEdges(), expected);
    EXPECT_NE(onBoard("Profitto")->width(), profitWidth);
}

TEST_F(Layout, EveryControlHasANameForScreenReaders)
{
    for (QWidget* window : {static_cast<QWidget*>(board.get()), static_cast<QWidget*>(&dati())}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (isControlOf(window, control) && (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                                         qobject_cast<QPushButton*>(control) || qobject_cast<QLabel*>(control) ||
                                         dynamic_cast<Picture*>(control))) {
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
                ASSERT_NE(spoken, nullptr);
                EXPECT_FALSE(spoken->text(QAccessible::Name).isEmpty()) << control->objectName().toStdString();
            }
        }
    }
    const std::vector<std::pair<const char*, const char*>> board = {
        {"Pos_N1", "Posseduto Negozio 1"}, {"ordine_Ma", "Ordine Magazzino A"}, {"Ric_TN", "Ricavo Totali"},
        {"mag_N3", "Magazzino fornitore Negozio 3"}, {"Qm_N2_Mb", "Quantità suggerita Negozio 2 da Magazzino B"},
        {"Ven_N4", "Venduto Negozio 4"}, {"Ven_F", "Venduto Fabbrica"},
    };
    for (const auto& [name, words] : board) EXPECT_EQ(onBoard(name)->accessibleName(), QString::fromUtf8(words)) << name;
    const std::vector<std::pair<const char*, const char*>> scenario = {
        {"C_ordine_N1_Mb", "Costo ordine Negozio 1 da Magazzino B"}, {"Viaggio_Ma", "Tempo viaggio Magazzino A"},
        {"C_pezzo", "Costo pezzo"}, {"Pos_N2", "Già in Negozio 2"},
    };
    for (const auto& [name, words] : scenario)
        EXPECT_EQ(onScenario(name)->accessibleName(), QString::fromUtf8(words)) << name;
}

// Walks the focus chain from first, keeping the controls that take the focus with Tab.
std::vector<QString> tabWalk(QWidget* first, std::size_t count)
{
    std::vector<QString> names;
    for (QWidget* w = first; names.size() < count; w = w->nextInFocusChain()) {
        const bool control = isControlOf(first->window(), w);
        if (control && w->focusPolicy() & Qt::TabFocus && !w->isHidden()) names.push_back(w->objectName());
        if (w->nextInFocusChain() == first) break;
    }
    return names;
}

TEST_F(Layout, TabOrderFollowsTheBoardAndTheScenarioWindow)
{
    const std::vector<QString> scenario = {
        QStringLiteral("conferma"), QStringLiteral("durata"), QStringLiteral("R_pezzo"), QStringLiteral("anno"),
        QStringLiteral("venditemax"), QStringLiteral("TipoVendite"), QStringLiteral("C_ordine_Ma"), QStringLiteral("C_pezzo"),
    };
    EXPECT_EQ(tabWalk(onScenario("conferma"), scenario.size()), scenario);
    const std::vector<QString> boardOrder = {
        QStringLiteral("Pos_Ma"), QStringLiteral("Pos_Mb"), QStringLiteral("Pos_N1"), QStringLiteral("Ven_N1"),
        QStringLiteral("Pos_N2"),
    };
    EXPECT_EQ(tabWalk(onBoard("Pos_Ma"), boardOrder.size()), boardOrder);
    const std::vector<QString> play = {
        QStringLiteral("Pos_N4"), QStringLiteral("calcolo"), QStringLiteral("VediDati"), QStringLiteral("Nuova"),
        QStringLiteral("ordine_Ma"),
    };
    EXPECT_EQ(tabWalk(onBoard("Pos_N4"), play.size()), play);
}

TEST_F(Layout, ReadOnlyBoxesTakeTheFocusAndSelectionButNoText)
{
    closeScenarioWindow();
    auto* stock = qobject_cast<QLineEdit*>(onBoard("Pos_N1"));
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    stock->setFocus();
    QTest::keyClick(stock, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(stock->selectedText(), QStringLiteral("20"));
    QTest::keyClicks(stock, QStringLiteral("99"));
    EXPECT_EQ(boardText("Pos_N1"), QStringLiteral("20"));
}

}  // namespace
}  // namespace velisca::ui::test
