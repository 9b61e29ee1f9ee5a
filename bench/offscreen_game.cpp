// SPDX-License-Identifier: GPL-3.0-or-later
#include "offscreen_game.hpp"

#include <QPaintEvent>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "ui/board/Dati_sim.hpp"
#include "ui/app/fonts.hpp"

namespace velisca::bench {

namespace {

// Drives the game's real windows without a desktop, sending them test clicks and keys through Qt's
// event system. openGame returns a board whose scenario window is still open; confirmInTutorMode
// then closes that window, and openEndlessGame runs both with a long duration typed in between. A
// missing control, or a window that does not open or close, throws, and runWithTheWindows turns
// the exception into exit code 1. The two counters are event filters that return false, so each
// event still reaches its window.
QtMessageHandler gameMessages = nullptr;

// The offscreen platform cannot raise a window and says so each time the scenario window opens.
void quietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()")) return;
    if (gameMessages) gameMessages(type, context, message);
}

}  // namespace

void useOffscreenScreen()
{
    // Keeps the previous handler for quietRaise to forward to. Call this once: a second call would
    // store quietRaise here and make it call itself.
    gameMessages = qInstallMessageHandler(quietRaise);
    ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELISCA_OFFSCREEN_SCREEN, 0);
    if (std::getenv("XDG_RUNTIME_DIR")) return;
    // Qt wants its runtime folder private to the user.
    static const std::string folder = QDir::tempPath().toStdString() + "/velisca-bench-" + std::to_string(::getuid());
    QDir().mkpath(QString::fromStdString(folder));
    QFile::setPermissions(QString::fromStdString(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

int runWithTheWindows(int argc, char** argv, const std::function<void()>& measure)
{
    useOffscreenScreen();
    // Qt picks its platform plugin while this object is built, so the environment has to be ready
    // by now.
    QApplication app(argc, argv);
    ui::loadGameFonts();
    try {
        measure();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

QWidget& control(QWidget& window, const char* name)
{
    // Looks at direct children only, so a control nested deeper is not found.
    auto* found = window.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!found) throw std::logic_error(std::string("no control ") + name);
    return *found;
}

std::unique_ptr<ui::TMenuGEN> openGame(ui::MessageBoxes& boxes)
{
    auto board = std::make_unique<ui::TMenuGEN>(boxes);
    board->show();
    ui::TDati& dati = board->Dati();
    // Runs events while it waits, for at most five seconds.
    if (!QTest::qWaitFor([&dati] { return dati.isVisible(); }, 5000))
        throw std::runtime_error("the scenario window did not open");
    return board;
}

void type(QWidget& box, const QString& text)
{
    // Ctrl+A selects the old text so that the first key replaces it; an empty text types no keys,
    // hence the Delete.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(&box, Qt::Key_Delete);
    else
        QTest::keyClicks(&box, text);
}

void click(QWidget& button) { QTest::mouseClick(&button, Qt::LeftButton); }

void typeKey(QWidget& target, char key) { QTest::keyClick(&target, key); }

void confirmInTutorMode(ui::TMenuGEN& board)
{
    QWidget& conferma = control(board.Dati(), "conferma");
    typeKey(conferma, 'T');
    click(conferma);
    if (board.Dati().isVisible()) throw std::runtime_error("the scenario was not confirmed");
}

std::unique_ptr<ui::TMenuGEN> openEndlessGame(ui::MessageBoxes& boxes)
{
    auto board = openGame(boxes);
    type(control(board->Dati(), "durata"), QStringLiteral("100000000"));
    confirmInTutorMode(*board);
    return board;
}

// Repaints are asked of the window on the desktop: the board's frame, which carries its menu bar.
RepaintCounter::RepaintCounter(QWidget& window) { window.window()->installEventFilter(this); }

bool RepaintCounter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest) ++count_;
    return false;
}

PaintCounter::PaintCounter(QWidget& board, QWidget& control) : board_(board), control_(control)
{
    board.installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::Paint) return false;
    // Paint regions are in board coordinates, so the control is mapped there: one of 60x20 placed
    // at (100, 40) counts paints that touch x 100 to 159 and y 40 to 59.
    const QRect place(control_.mapTo(&board_, QPoint(0, 0)), control_.size());
    if (static_cast<QPaintEvent*>(event)->region().intersects(place)) ++count_;
    return false;
}

}  // namespace velisca::bench
