// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <deque>

#include "ui/files/file_dialogs.hpp"

namespace velisca::ui::test {

// Answers the file dialogs with the names a test queued, and notes each question.
class QueuedDialogs final : public FileDialogs {
public:
    QString openName(QWidget*, const QString&) override { return next(); }
    QString saveName(QWidget*, const QString&, const QString&) override { return next(); }
    QString folderName(QWidget*, const QString&) override { return next(); }
    std::deque<QString> names;
    int asked = 0;

private:
    QString next()
    {
        ++asked;
        if (names.empty()) return {};
        QString name = names.front();
        names.pop_front();
        return name;
    }
};

}  // namespace velisca::ui::test
