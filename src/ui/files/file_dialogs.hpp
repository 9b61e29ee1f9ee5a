// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace velisca::ui {

// Where the windows ask the player for a file name: the desktop's file dialogs, or a test's
// answers. An empty name means the player cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QString openName(QWidget* over, const QString& caption) = 0;
    virtual QString saveName(QWidget* over, const QString& caption, const QString& suggested) = 0;
    // The same, starting in folder; by default as openName.
    virtual QString openNameIn(QWidget* over, const QString& caption, const QString& folder)
    {
        static_cast<void>(folder);
        return openName(over, caption);
    }
    virtual QString folderName(QWidget* over, const QString& caption) = 0;
};

// The desktop's file dialogs, offering Velisca's text files first.
class DesktopFileDialogs final : public FileDialogs {
public:
    QString openName(QWidget* over, const QString& caption) override;
    QString saveName(QWidget* over, const QString& caption, const QString& suggested) override;
    QString openNameIn(QWidget* over, const QString& caption, const QString& folder) override;
    QString folderName(QWidget* over, const QString& caption) override;
};

}  // namespace velisca::ui
