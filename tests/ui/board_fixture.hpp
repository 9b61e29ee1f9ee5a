// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <memory>

#include "message_recorder.hpp"
#include "ui/board/Dati_sim.hpp"
#include "ui/board/MenuGE.hpp"

// Failures name the texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace velisca::ui::test {

// The game as a player meets it: the board shown, the scenario window open by itself over it.
// Controls are found by the names of their values; texts are read as the player sees them.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TDati& dati() { return board->Dati(); }

    QWidget* onBoard(const char* name) const;
    // The control's top left in the board's coordinates, whichever group of controls holds it.
    QPoint boardPosition(const QWidget* control) const;
    QWidget* onScenario(const char* name);

    // The text a label, an edit box or a combo box shows.
    static QString shown(const QWidget* control);
    QString boardText(const char* name) const { return shown(onBoard(name)); }
    QString scenarioText(const char* name) { return shown(onScenario(name)); }

    // Replaces the text of a box by typing, as a player does, without leaving the box.
    static void type(QWidget* control, const QString& text);
    static void press(QWidget* button);
    static void typeKey(QWidget* control, char key);

    void confirm() { press(onScenario("conferma")); }
    void closeScenarioWindow();
    void switchTutorModeOn() { typeKey(onScenario("conferma"), 'T'); }
    void nextDay() { press(onBoard("calcolo")); }

    // Messages shown so far, as "caption|text".
    std::vector<QString> boxTexts() const;

    MessageRecorder boxes;
    std::unique_ptr<TMenuGEN> board;
};

}  // namespace velisca::ui::test
