// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

namespace velisca::ui {

// A lesson installed with the program, as "Partita › Lezioni" lists it.
struct InstalledLesson {
    QString path;
    QString title;
};

// Where the installed lessons are: share/velisca/lezioni beside the program's own folder
// (/usr/games/velisca finds /usr/share/velisca/lezioni), or, for a program run from its build
// tree, the lessons of the sources. Empty when there is none.
QString lessonFolder();
// The same for a program in the folder programFolder.
QString lessonFolderOf(const QString& programFolder);

// The lessons of the folder, by file name; a file that does not open as a lesson is left out.
std::vector<InstalledLesson> installedLessons(const QString& folder);

}  // namespace velisca::ui
