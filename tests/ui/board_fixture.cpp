// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_fixture.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ui/board/find_control.hpp"

namespace velisca::ui::test {

// Builds a new board for each test and waits up to five seconds for the scenario window, which
// opens by itself. The assertion is fatal, so the test body, which reaches controls through
// dati(), doesn't run without that window.
void BoardTest::SetUp()
{
    board = std::make_unique<TMenuGEN>(boxes);
    board->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return dati().isVisible(); }, 5000)) << "the scenario window did not open";
}

void BoardTest::TearDown()
{
    // Destroyed here, while boxes still exists, and before the events left in the queue are run,
    // so these find no board.
    board.reset();
    QApplication::processEvents();
}

QWidget* BoardTest::onBoard(const char* name) const
{
    // Not fatal, since a fatal assertion can't be used in a function that returns a value; the
    // caller gets the null.
    QWidget* control = findControl(*board, QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no board control " << name;
    return control;
}

QPoint BoardTest::boardPosition(const QWidget* control) const { return control->mapTo(board.get(), QPoint(0, 0)); }

QWidget* BoardTest::onScenario(const char* name)
{
    auto* control = dati().findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    EXPECT_NE(control, nullptr) << "no scenario control " << name;
    return control;
}

QString BoardTest::shown(const QWidget* control)
{
    // A cast of null gives null, so a control that wasn't found falls through to the failure
    // below.
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    ADD_FAILURE() << "no text on " << (control ? control->objectName().toStdString() : "a missing control");
    return {};
}

void BoardTest::type(QWidget* control, const QString& text)
{
    // Selects the whole text, so the first key typed replaces it. Empty text types no key, hence
    // the Delete.
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(control, Qt::Key_Delete);
    else
        QTest::keyClicks(control, text);
}

void BoardTest::press(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

void BoardTest::typeKey(QWidget* control, char key) { QTest::keyClick(control, key); }

void BoardTest::closeScenarioWindow()
{
    dati().close();
    QApplication::processEvents();
}

std::vector<QString> BoardTest::boxTexts() const
{
    std::vector<QString> texts;
    for (const auto& box : boxes.boxes) texts.push_back(box.caption + QLatin1Char('|') + box.text);
    return texts;
}

}  // namespace velisca::ui::test
