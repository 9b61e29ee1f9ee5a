// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lessons/lesson_library.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "record/lesson_file.hpp"

namespace velisca::ui {

QString lessonFolder() { return lessonFolderOf(QCoreApplication::applicationDirPath()); }

// An installed folder wins over the sources, even for a program run from its build tree. The build
// tree is considered only when both macros are defined at compile time.
QString lessonFolderOf(const QString& programFolder)
{
    const QDir program(programFolder);
    const QString installed = program.absoluteFilePath(QStringLiteral("../share/velisca/lezioni"));
    if (QDir(installed).exists()) return QDir::cleanPath(installed);
#if defined(VELISCA_BUILD_TREE) && defined(VELISCA_SOURCE_LESSONS)
    const QString buildTree = QDir::cleanPath(QStringLiteral(VELISCA_BUILD_TREE));
    const QString programPath = QDir::cleanPath(program.absolutePath());
    // The added slash keeps a sibling folder out: with a build tree /src/build, /src/build/bin
    // matches but /src/build2 does not.
    if (programPath == buildTree || programPath.startsWith(buildTree + QLatin1Char('/')))
        return QStringLiteral(VELISCA_SOURCE_LESSONS);
#endif
    return {};
}

std::vector<InstalledLesson> installedLessons(const QString& folder)
{
    std::vector<InstalledLesson> lessons;
    // QDir takes an empty path as the current directory, so without this test the text files of
    // the working folder would be listed.
    if (folder.isEmpty()) return lessons;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name)) {
        const QString path = dir.filePath(name);
        // The try is inside the loop, so one bad file costs only its own entry. Exceptions other
        // than ScriptError still leave the function.
        try {
            const record::Lesson lesson =
                record::readLessonFile(record::ScriptFile::read(QFile::encodeName(path).toStdString()));
            lessons.push_back({path, QString::fromStdString(lesson.title)});
        } catch (const record::ScriptError&) {
            // Not a lesson: "Apri lezione…" says why, if the player opens it.
        }
    }
    return lessons;
}

}  // namespace velisca::ui
