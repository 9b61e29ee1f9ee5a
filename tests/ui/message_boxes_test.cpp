// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's boxes: "Simulazione Terminata" in a plain box with OK and no icon, the game's
// errors in an error box.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/app/message_boxes.hpp"

namespace velisca::ui::test {
namespace {

struct Shown {
    QMessageBox::Icon icon = QMessageBox::Question;
    QString caption;
    QString text;
    bool onlyOk = false;
};

// Shows a box, notes what it looks like once it is up, and dismisses it.
Shown showAndDismiss(MessageBoxes::Kind kind, const QString& text)
{
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = {box->icon(), box->windowTitle(), box->text(), box->standardButtons() == QMessageBox::Ok};
        box->accept();
    });
    DesktopMessageBoxes boxes;
    boxes.show(nullptr, kind, QStringLiteral("Velisca"), text);
    return shown;
}

TEST(DesktopMessageBoxes, EndOfRunIsAPlainBoxWithoutIcon)
{
    const Shown shown = showAndDismiss(MessageBoxes::Kind::plain, QStringLiteral("Simulazione Terminata"));
    EXPECT_EQ(shown.icon, QMessageBox::NoIcon);
    EXPECT_EQ(shown.caption, QStringLiteral("Velisca"));
    EXPECT_EQ(shown.text, QStringLiteral("Simulazione Terminata"));
    EXPECT_TRUE(shown.onlyOk);
}

TEST(DesktopMessageBoxes, ErrorsShowInAnErrorBox)
{
    const Shown shown =
        showAndDismiss(MessageBoxes::Kind::error, QStringLiteral("''x'' is not a valid integer value."));
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_TRUE(shown.onlyOk);
}

}  // namespace
}  // namespace velisca::ui::test
