// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QTextBrowser;

namespace velisca::ui {

// "Aiuto › Guida": the game's Italian guide, compiled into the program, in a window of its own
// that the player can keep open beside the board.
class GuideWindow final : public QWidget {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent);

    static constexpr QSize preferredSize{720, 640};

    // Shows the window beside the board, or brings it back, restored, raised and active.
    void open(const QWidget& over);

    QTextBrowser& browser() const { return *browser_; }

private:
    QTextBrowser* browser_;
};

// The guide's text, Markdown.
QString guideText();

}  // namespace velisca::ui
