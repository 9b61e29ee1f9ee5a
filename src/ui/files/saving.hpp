// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QIODevice;
class QWidget;

namespace velisca::ui {

class MessageBoxes;

// Writes a file whole or not at all: into a temporary file beside it, which replaces the file
// only once everything is written, so a failed save leaves no half-written or clobbered file.
// write returns false when it could not write everything. Nothing on success, else the reason.
std::optional<QString> saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write);

// The error box of a save that failed, naming the file and the reason.
void showSaveFailure(MessageBoxes& boxes, QWidget* over, const QString& path, const QString& reason);

// The file a save goes to, asked of the player; empty when the player cancels. filter as in
// QFileDialog ("Immagine PNG (*.png)"), suffix added when the name has none.
QString askSavePath(QWidget* over, const QString& caption, const QString& suggested, const QString& filter,
                    const QString& suffix);

}  // namespace velisca::ui
