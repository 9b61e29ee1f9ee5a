// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "ui/board/MenuGE.hpp"
#include "ui/app/message_boxes.hpp"

// The game's windows as the window benchmarks drive them: Qt's offscreen platform on a
// 1280x1024 screen, the real board and scenario window, and the player's clicks and keys.
namespace velisca::bench {

// Before the QApplication: the offscreen platform unless another is asked for, and a private
// runtime folder when the session has none. The platform's note that it cannot raise a window
// is left out of the output.
void useOffscreenScreen();

// Runs a measurement in an application on that screen with the game's fonts loaded: 0, or 1
// with the message of the error that stopped it on stderr.
int runWithTheWindows(int argc, char** argv, const std::function<void()>& measure);

// Counts the boxes the game shows instead of showing them, so that nothing waits on a modal box.
class CountedBoxes final : public ui::MessageBoxes {
public:
    void show(QWidget*, Kind, const QString&, const QString& text) override
    {
        ++count;
        last = text;
    }

    int count = 0;
    QString last;
};

// A control of a window, by the name of its value; a missing one stops the benchmark.
QWidget& control(QWidget& window, const char* name);

// Shows the board as the game does and waits until the scenario window has opened over it.
std::unique_ptr<ui::TMenuGEN> openGame(ui::MessageBoxes& boxes);

// Replaces the text of a box by typing into it, as a player does.
void type(QWidget& box, const QString& text);
void click(QWidget& button);
void typeKey(QWidget& control, char key);

// Switches tutor mode on with its key on the confirm button, then confirms the scenario.
void confirmInTutorMode(ui::TMenuGEN& board);
// A game confirmed in tutor mode whose run is long enough never to end while a benchmark clicks.
std::unique_ptr<ui::TMenuGEN> openEndlessGame(ui::MessageBoxes& boxes);

// Counts the board's repaints: each is one pass that paints what changed and puts it on screen.
class RepaintCounter : public QObject {
public:
    explicit RepaintCounter(QWidget& window);
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count_ = 0;
};

// Counts the board's paint events that reach the place of one of its controls. The day label
// changes with every day played, so a paint event there tells that the day's repaint of the
// board has been done: Qt sends the window's update request some milliseconds after the first
// update asked for, and after the click's own repaint of the button.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget& board, QWidget& control);
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& board_;
    QWidget& control_;
    int count_ = 0;
};

// Seconds elapsed since a point of a steady clock.
inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace velisca::bench
