// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/file_dialogs.hpp"

#include <QFileDialog>

namespace velisca::ui {

namespace {

// Puts the questions for a file or folder name to Qt's static dialogs, which return only once the
// player has answered, with an empty name on cancel; those that name a file share one filter list.
QString filters()
{
    return QStringLiteral("Scenari, lezioni e partite di Velisca (*.txt *.velisca);;Tutti i file (*)");
}

}  // namespace

QString DesktopFileDialogs::openName(QWidget* over, const QString& caption)
{
    // An empty folder leaves the starting place to Qt, where openNameIn gives one.
    return QFileDialog::getOpenFileName(over, caption, QString(), filters());
}

QString DesktopFileDialogs::openNameIn(QWidget* over, const QString& caption, const QString& folder)
{
    return QFileDialog::getOpenFileName(over, caption, folder, filters());
}

QString DesktopFileDialogs::saveName(QWidget* over, const QString& caption, const QString& suggested)
{
    return QFileDialog::getSaveFileName(over, caption, suggested, filters());
}

QString DesktopFileDialogs::folderName(QWidget* over, const QString& caption)
{
    return QFileDialog::getExistingDirectory(over, caption);
}

}  // namespace velisca::ui
