// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string_view>

class QIODevice;
class QWidget;

namespace velisca::ui {

class MessageBoxes;

// Writes a file whole or not at all, through the game's one writer (record/output_file.hpp):
// into a temporary file beside it, which replaces the file only once everything is written and
// on the disk, so a failed save leaves no half-written or clobbered file; a device or a pipe is
// written directly. write returns false when it could not write everything. Nothing on
// success, else the reason.
std::optional<QString> saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write);
// The same for a text already made.
std::optional<QString> saveWholeText(const QString& path, std::string_view text);

// The error box of a save that failed, naming the file and the reason.
void showSaveFailure(MessageBoxes& boxes, QWidget* over, const QString& path, const QString& reason);

// The file a save goes to, asked of the player; empty when the player cancels. filter as in
// QFileDialog ("Immagine PNG (*.png)"), suffix added when the name has none.
QString askSavePath(QWidget* over, const QString& caption, const QString& suggested, const QString& filter,
                    const QString& suffix);

}  // namespace velisca::ui
