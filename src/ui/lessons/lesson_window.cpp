// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lessons/lesson_window.hpp"

#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "record/lesson_file.hpp"

namespace velisca::ui {

namespace {

// Wide enough for a readable line, narrow enough to leave most of a 1024-pixel screen free.
constexpr int windowWidth = 340;
constexpr int windowHeight = 640;

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Markdown would read a title's own marks ("*", "#", "_") as its own.
QString escapedForMarkdown(QString text)
{
    for (const QChar mark : QStringLiteral("\\`*_{}[]<>()#+-.!|")) text.replace(mark, QStringLiteral("\\") + mark);
    return text;
}

}  // namespace

QString lessonPage(const cli::Lesson& lesson)
{
    QString page = QStringLiteral("# ") + escapedForMarkdown(fromUtf8(lesson.title)) + QStringLiteral("\n\n");
    page += fromUtf8(cli::lessonMarkdown(lesson));
    page += QStringLiteral("\n\n---\n\n");
    const cli::LessonRules& rules = lesson.rules;
    if (rules.seed)
        page +=
            QStringLiteral("La domanda è la stessa per tutta la classe, giorno per giorno (seme %1).\n\n").arg(*rules.seed);
    else
        page += QStringLiteral("La domanda è estratta a ogni partita.\n\n");
    if (!rules.allowsAdvisor && !rules.allowsAutomaticPlay)
        page += QStringLiteral("In questa lezione il consigliere (S) e il gioco automatico (A) non sono consentiti.\n");
    else if (!rules.allowsAdvisor)
        page += QStringLiteral("In questa lezione il consigliere (S) non è consentito.\n");
    else if (!rules.allowsAutomaticPlay)
        page += QStringLiteral("In questa lezione il gioco automatico (A) non è consentito.\n");
    return page;
}

LessonWindow::LessonWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("finestraLezione"));
    setWindowTitle(QStringLiteral("Velisca - Lezione"));
    setAccessibleName(QStringLiteral("Lezione"));
    // The board or the scenario window keeps the focus when the lesson appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    browser_->setObjectName(QStringLiteral("testoLezione"));
    browser_->setAccessibleName(QStringLiteral("Testo della lezione"));
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(windowWidth, windowHeight);
}

void LessonWindow::show(const cli::Lesson& lesson, const QWidget& over)
{
    browser_->setMarkdown(lessonPage(lesson));
    if (!placed_) {
        // At the left edge of the screen's free area, as tall as fits.
        if (const QScreen* screen = over.screen()) {
            const QRect free = screen->availableGeometry();
            const int frame = std::max(0, frameGeometry().height() - height());
            resize(windowWidth, std::min(windowHeight, free.height() - std::max(frame, 32)));
            move(free.topLeft());
        }
        placed_ = true;
    }
    QWidget::show();
}

void LessonWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit shownChanged(true);
}

void LessonWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit shownChanged(false);
}

}  // namespace velisca::ui
