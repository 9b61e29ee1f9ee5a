// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts, in the dialogs the game opens, speak the game's language.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace velisca::ui::test {
namespace {

TEST(QtTexts, TheFileDialogAndTheButtonsSpeakItalian)
{
    // These buttons are created without any text from the test, so their labels come from Qt's own
    // translation. They are Italian only if that translation is installed before the box is built.
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salva"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Apri"));

    QFileDialog dialog(nullptr, QStringLiteral("Esporta resoconto"));
    // Makes Qt build the dialog from its own widgets. A native dialog belongs to the desktop and
    // would have no QLabel children to search below, so the option must be set first.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Cerca in:"))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("&Nome del file:"))) << labels.join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace velisca::ui::test
