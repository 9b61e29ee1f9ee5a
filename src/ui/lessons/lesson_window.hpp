// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QTextBrowser;

namespace velisca::record {
struct Lesson;
}

namespace velisca::ui {

// "Lezione": the title and the text of the lesson the game is played from, in a window of its
// own beside the board, with what the lesson fixes for the class: the seed of its demand and the
// tutor keys it does not allow. The board's window keeps its size and layout: the lesson's
// window stands in front of it at the left edge of the screen, under the board's menu bar,
// where the player can move it, and hides and comes back from "Visualizza › Lezione".
class LessonWindow final : public QWidget {
    Q_OBJECT
public:
    explicit LessonWindow(QWidget* parent);

    // Shows the lesson, without taking the focus from the window that has it; placed beside the
    // board's client area the first time.
    void show(const record::Lesson& lesson, const QWidget& board);

    QTextBrowser& browser() const { return *browser_; }

signals:
    // Shown or hidden, by the player or by the game.
    void shownChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTextBrowser* browser_;
    bool placed_ = false;
};

// The window's text, Markdown: the title, the lesson's own text, and what the lesson fixes.
QString lessonPage(const record::Lesson& lesson);

}  // namespace velisca::ui
