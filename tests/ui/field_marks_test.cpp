// SPDX-License-Identifier: GPL-3.0-or-later
// The marks on the editable fields tell, as the player types, what the game will make of the
// texts: they appear and vanish with the text and carry the message the game would show.

#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "board_fixture.hpp"
#include "ui/board/field_marks.hpp"

namespace velisca::ui::test {
namespace {

using Kind = FieldAdvice::Kind;

class FieldMarks : public BoardTest {
protected:
    // The field's mark, or none when it is not shown.
    static Kind markOn(QWidget* field)
    {
        auto* mark = field->findChild<FieldMark*>(QString(), Qt::FindDirectChildrenOnly);
        if (!mark) return Kind::none;
        EXPECT_EQ(mark->isVisible(), mark->kind() != Kind::none) << field->objectName().toStdString();
        return mark->isVisible() ? mark->kind() : Kind::none;
    }

    static void pick(QWidget* picker, const char* text) { type(picker, QString::fromLatin1(text)); }
};

TEST_F(FieldMarks, OrderBoxShowsTheErrorBoxMessageBeforeThePress)
{
    confirm();
    QWidget* box = onBoard("ordine_N1");
    const QString ownTip = box->toolTip();
    type(box, QStringLiteral("1x"));
    EXPECT_EQ(markOn(box), Kind::fails);
    EXPECT_EQ(box->toolTip(), QStringLiteral("''1x'' is not a valid integer value."));
    EXPECT_EQ(box->accessibleDescription(), box->toolTip());
    // The frame is red.
    const QImage drawn = box->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(1, drawn.height() / 2), QColor(0xD0, 0x00, 0x00));
    const QString tip = box->toolTip();
    nextDay();
    // The game still reads the text when the day reaches it, and says what the mark said.
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral("Velisca|") + tip});
    type(box, QStringLiteral("12"));
    EXPECT_EQ(markOn(box), Kind::none);
    EXPECT_EQ(box->toolTip(), ownTip);
}

TEST_F(FieldMarks, EveryKeystrokeIsFollowed)
{
    confirm();
    QWidget* box = onBoard("ordine_Ma");
    type(box, QString());
    EXPECT_EQ(box->toolTip(), QStringLiteral("'''' is not a valid integer value."));
    QTest::keyClicks(box, QStringLiteral("1"));
    EXPECT_EQ(markOn(box), Kind::none);
    QTest::keyClicks(box, QStringLiteral(","));
    EXPECT_EQ(box->toolTip(), QStringLiteral("''1,'' is not a valid integer value."));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(markOn(box), Kind::none);
}

TEST_F(FieldMarks, PickerThatNamesNoWarehouseIsMarkedAmber)
{
    confirm();
    QWidget* picker = onBoard("mag_N3");
    pick(picker, "C");
    EXPECT_EQ(markOn(picker), Kind::staysInBox);
    EXPECT_EQ(picker->toolTip(), QStringLiteral("Nessun magazzino: l'ordine resta nella casella"));
    pick(picker, "b");
    EXPECT_EQ(markOn(picker), Kind::none);
    pick(picker, "");
    EXPECT_EQ(markOn(picker), Kind::staysInBox);
    qobject_cast<QComboBox*>(picker)->setCurrentIndex(0);
    EXPECT_EQ(markOn(picker), Kind::none);
}

// An order for a node with goods on the road replaces them when it leaves; the warning follows
// the shipment day by day and goes when it has arrived.
TEST_F(FieldMarks, OrderThatWouldReplaceAShipmentOnTheRoadIsTinted)
{
    confirm();
    QWidget* box = onBoard("ordine_N1");
    type(box, QStringLiteral("5"));
    EXPECT_EQ(markOn(box), Kind::none);
    nextDay();
    ASSERT_EQ(boardText("inv_N1"), QStringLiteral("5"));
    // The order waits in its box while the picker names no warehouse.
    pick(onBoard("mag_N1"), "C");
    type(box, QStringLiteral("3"));
    EXPECT_EQ(markOn(box), Kind::replacesShipment);
    EXPECT_EQ(box->toolTip(), QStringLiteral("In viaggio verso Negozio 1: 5 pezzi, arrivo tra 4 giorni. Se "
                                             "l'ordine parte, quei pezzi non arriveranno più."));
    nextDay();
    EXPECT_EQ(box->toolTip(), QStringLiteral("In viaggio verso Negozio 1: 5 pezzi, arrivo tra 3 giorni. Se "
                                             "l'ordine parte, quei pezzi non arriveranno più."));
    for (int day = 0; day < 3; ++day) nextDay();
    ASSERT_EQ(boardText("inv_N1"), QStringLiteral("0"));
    EXPECT_EQ(boardText("ordine_N1"), QStringLiteral("3"));
    EXPECT_EQ(markOn(box), Kind::none);
    type(box, QStringLiteral("0"));
    EXPECT_EQ(markOn(box), Kind::none);
}

TEST_F(FieldMarks, ScenarioFieldsAreMarkedWithTheReadingsTheGameWillMake)
{
    QWidget* stock = onScenario("Pos_N2");
    type(stock, QStringLiteral("20,5"));
    // The confirmation takes a fractional stock; the day step will not.
    EXPECT_EQ(markOn(stock), Kind::fails);
    EXPECT_EQ(stock->toolTip(), QStringLiteral("''20,5'' is not a valid integer value."));
    type(stock, QStringLiteral("abc"));
    const QString tip = stock->toolTip();
    EXPECT_EQ(tip, QStringLiteral("'abc' is not a valid floating point value."));
    confirm();
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral("Velisca|") + tip});
    type(stock, QStringLiteral("20"));
    EXPECT_EQ(markOn(stock), Kind::none);

    QWidget* year = onScenario("anno");
    type(year, QStringLiteral("365,5"));
    EXPECT_EQ(year->toolTip(), QStringLiteral("''365,5'' is not a valid integer value."));
    type(year, QStringLiteral("365"));
    EXPECT_EQ(markOn(year), Kind::none);
    EXPECT_EQ(markOn(onScenario("TipoVendite")), Kind::none);
}

TEST_F(FieldMarks, ScenarioMarksShowOnlyWhileTheFieldsCanBeEdited)
{
    type(onScenario("durata"), QStringLiteral("1,5"));
    closeScenarioWindow();
    press(onBoard("VediDati"));
    EXPECT_EQ(markOn(onScenario("durata")), Kind::none);
    closeScenarioWindow();
    press(onBoard("Nuova"));
    EXPECT_EQ(markOn(onScenario("durata")), Kind::fails);
}

}  // namespace
}  // namespace velisca::ui::test
