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

QString lessonPage(const record::Lesson& lesson)
{
    QString page = QStringLiteral("## ") + escapedForMarkdown(fromUtf8(lesson.title)) + QStringLiteral("\n\n");
    page += fromUtf8(record::lessonMarkdown(lesson));
    page += QStringLiteral("\n\n---\n\n");
    const record::LessonRules& rules = lesson.rules;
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

// A tool window of the board: it stays in front of the board, as the scenario window does, and has
// no taskbar entry of its own.
LessonWindow::LessonWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      browser_(new QTextBrowser(this))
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

void LessonWindow::show(const record::Lesson& lesson, const QWidget& board)
{
    browser_->setMarkdown(lessonPage(lesson));
    if (!placed_) {
        // At the left edge of the screen's free area, level with the board's client area, so
        // that the board's menu bar stays in sight; as tall as fits.
        if (const QScreen* screen = board.screen()) {
            const QRect free = screen->availableGeometry();
            const int titleBar = std::max(frameGeometry().height() - height(), 32);
            // Until the window manager has framed the board, its client area will move down by
            // the board's caption bar, which is taken to be as tall as this window's.
            const QWidget& boardWindow = *board.window();
            const bool framed = boardWindow.frameGeometry().top() < boardWindow.geometry().top();
            const int clientTop = board.mapToGlobal(QPoint(0, 0)).y() + (framed ? 0 : titleBar);
            const int top = std::clamp(clientTop, free.top(), std::max(free.top(), free.bottom() + 1 - titleBar - 200));
            resize(windowWidth, std::min(windowHeight, free.bottom() + 1 - top - titleBar));
            move(free.left(), top);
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
