// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program, on the offscreen platform: automatic play of a run of a million days is
// started from the keyboard as a teacher does, the board's window is closed after twenty days,
// and the program must end at once. Exits 0 when it ended within a second of the closing, with
// no day played after it; 1 otherwise.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "message_recorder.hpp"
#include "ui/board/Dati_sim.hpp"
#include "ui/board/MenuGE.hpp"
#include "ui/board/find_control.hpp"
#include "ui/app/fonts.hpp"

namespace {

QWidget* control(QWidget& window, const char* name)
{
    return velisca::ui::findControl(window, QString::fromLatin1(name));
}

int day(QWidget& board) { return control(board, "giorno")->property("text").toString().toInt(); }

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELISCA_OFFSCREEN_SCREEN, 0);
    QApplication app(argc, argv);
    velisca::ui::loadGameFonts();

    velisca::ui::test::MessageRecorder boxes;
    velisca::ui::TMenuGEN board(boxes);
    board.show();

    QElapsedTimer sinceClose;
    int closedOnDay = -1;
    QTimer closing;
    QObject::connect(&closing, &QTimer::timeout, [&] {
        if (closedOnDay >= 0 || day(board) < 20) return;
        closedOnDay = day(board);
        sinceClose.start();
        board.window()->close();
    });
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitFor([&] { return board.Dati().isVisible(); }, 5000)) std::exit(1);
        QWidget* durata = control(board.Dati(), "durata");
        QTest::keyClick(durata, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(durata, QStringLiteral("1000000"));
        QWidget* conferma = control(board.Dati(), "conferma");
        QTest::keyClick(conferma, Qt::Key_T);
        QTest::keyClick(conferma, Qt::Key_Return);
        closing.start(0);
        QTest::keyClick(control(board, "calcolo"), Qt::Key_A);
    });
    app.exec();
    const qint64 afterClose = sinceClose.isValid() ? sinceClose.elapsed() : -1;
    std::printf("closed on day %d, ended %lld ms later on day %d\n", closedOnDay, static_cast<long long>(afterClose),
                day(board));
    const bool ended = closedOnDay >= 20 && afterClose >= 0 && afterClose < 1000 && day(board) == closedOnDay;
    return ended && boxes.boxes.empty() ? 0 : 1;
}
