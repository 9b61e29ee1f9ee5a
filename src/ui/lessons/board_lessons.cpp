// SPDX-License-Identifier: GPL-3.0-or-later
// The board's side of the lessons: "Partita › Lezioni" and "Apri lezione…", the lesson's window
// and its item in "Visualizza", and the tutor keys a lesson does not allow.
#include <QAction>
#include <QMenu>

#include "ui/board/Dati_sim.hpp"
#include "ui/board/MenuGE.hpp"
#include "ui/lessons/lesson_library.hpp"
#include "ui/lessons/lesson_window.hpp"

namespace velisca::ui {

void TMenuGEN::connectLessons()
{
    const BoardActions& menus = frame_->actions();
    connect(menus.apriLezione, &QAction::triggered, this,
            [this] { boundary_.run(this, [this] { apriLezioneClick(); }); });
    menus.apriLezione->setEnabled(true);
    // triggered comes from the player's choice, not from setChecked, so the window can update the
    // check mark through shownChanged without calling back here.
    connect(menus.finestraLezione, &QAction::triggered, this, [this](bool shown) {
        if (!lessonWindow_ || !files_.lesson()) return;
        if (shown)
            lessonWindow_->show(*files_.lesson(), *this);
        else
            lessonWindow_->hide();
    });
    listLessonsOf(lessonFolder());
}

void TMenuGEN::listLessonsOf(const QString& folder)
{
    lessonFolder_ = folder;
    QMenu& menu = *frame_->actions().lezioni;
    // clear deletes the actions the menu owns, and their connections with them, so the list can be
    // rebuilt for another folder without duplicates.
    menu.clear();
    int number = 0;
    for (const InstalledLesson& lesson : installedLessons(folder)) {
        ++number;
        QString text = lesson.title;
        // A menu reads a single & as the mark of a mnemonic; doubled, it shows as a plain &.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine lessons get their digit as mnemonic: the third reads "&3  title", the
        // tenth just its title. The title is put in last, so a "%1" within it is not replaced.
        if (number < 10) text = QStringLiteral("&%1  %2").arg(number).arg(text);
        QAction* item = menu.addAction(text);
        item->setObjectName(QStringLiteral("azioneLezione%1").arg(number));
        // The lambda needs its own copy, because the list of lessons is gone once the loop ends.
        const QString path = lesson.path;
        connect(item, &QAction::triggered, this, [this, path] { boundary_.run(this, [this, path] { openFile(path); }); });
    }
    if (number == 0) menu.addAction(QStringLiteral("Nessuna lezione installata"))->setEnabled(false);
    // The list cannot be opened while the scenario window is up.
    menu.setEnabled(!Dati_->isVisible());
}

void TMenuGEN::apriLezioneClick()
{
    const QString path = files_.dialogs().openNameIn(frame_.get(), QStringLiteral("Apri lezione"), lessonFolder_);
    if (!path.isEmpty()) openFile(path);
}

// The lesson is stored before showLesson, which reads it back from files_. An empty optional ends
// the lesson: the window hides and its menu item is disabled and unchecked.
void TMenuGEN::startLesson(std::optional<record::Lesson> lesson)
{
    files_.setLesson(std::move(lesson));
    showLesson();
}

void TMenuGEN::showLesson()
{
    QAction& item = *frame_->actions().finestraLezione;
    const std::optional<record::Lesson>& lesson = files_.lesson();
    item.setEnabled(lesson.has_value());
    if (!lesson) {
        if (lessonWindow_) lessonWindow_->hide();
        item.setChecked(false);
        return;
    }
    // The window is made at the first lesson and then reused, so its signal is connected once and
    // the place the player gave it is kept.
    if (!lessonWindow_) {
        lessonWindow_ = new LessonWindow(this);
        connect(lessonWindow_, &LessonWindow::shownChanged, &item, &QAction::setChecked);
    }
    lessonWindow_->show(*lesson, *this);
    // The scenario window, shown modally, stays in front of the lesson.
    if (Dati_->isVisible()) Dati_->raise();
}

// Without a lesson every command is allowed; with one, its rules decide for the advisor and
// automatic play.
bool TMenuGEN::lessonAllows(TutorCommand command) const
{
    const std::optional<record::Lesson>& lesson = files_.lesson();
    if (!lesson) return true;
    switch (command) {
    case TutorCommand::advisor: return lesson->rules.allowsAdvisor;
    case TutorCommand::automaticPlay: return lesson->rules.allowsAutomaticPlay;
    case TutorCommand::none: return true;
    }
    return true;
}

}  // namespace velisca::ui
