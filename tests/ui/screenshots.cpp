// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a few days of the default scenario with goods on the road and saves the board (alone,
// and in its window with the menu bar) and, opened with "Vedi Dati", the scenario window:
// board.png, board-window.png and scenario.png in the folder given
// (docs by default). Then plays on to day 60 with a student's lots, asks for the best possible
// of those days, and saves the "Andamento" and "Registro" windows at the size they open on the screen: andamento.png and registro.png on
// a 1280 x 1024 screen, andamento-1024x768.png and registro-1024x768.png on a classroom
// projector's (only those then). Run under an X server.
// With --no-tahoma the windows show as on a system without Tahoma.

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "message_recorder.hpp"
#include "ui/board/Dati_sim.hpp"
#include "ui/board/MenuGE.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/day_log_window.hpp"
#include "ui/board/find_control.hpp"
#include "ui/app/fonts.hpp"

namespace {

using velisca::ui::TMenuGEN;

QWidget* control(QWidget& window, const char* name)
{
    return velisca::ui::findControl(window, QString::fromLatin1(name));
}

void typeInto(QWidget& window, const char* name, const char* text)
{
    QWidget* box = control(window, name);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromLatin1(text));
}

void nextDay(TMenuGEN& board)
{
    QTest::mouseClick(control(board, "calcolo"), Qt::LeftButton);
    QTest::qWait(50);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString folder = QStringLiteral("docs");
    auto search = velisca::ui::TahomaSearch::everywhere;
    for (int i = 1; i < argc; ++i) {
        if (QLatin1String(argv[i]) == QLatin1String("--no-tahoma"))
            search = velisca::ui::TahomaSearch::skipped;
        else
            folder = QString::fromLocal8Bit(argv[i]);
    }
    velisca::ui::loadGameFonts(search);
    QDir().mkpath(folder);

    velisca::ui::test::MessageRecorder boxes;
    TMenuGEN board(boxes);
    board.show();
    if (!QTest::qWaitFor([&] { return board.Dati().isVisible(); }, 5000)) return 1;
    QTest::qWait(100);
    QTest::mouseClick(control(board.Dati(), "conferma"), Qt::LeftButton);
    // Day 1: warehouse A and shop 1 order; day 2: shop 2 from warehouse B, and warehouse B;
    // day 3: shops 3 and 4. On day 4 every vehicle is on its way.
    typeInto(board, "ordine_Ma", "218");
    typeInto(board, "ordine_N1", "14");
    nextDay(board);
    typeInto(board, "mag_N2", "B");
    typeInto(board, "ordine_N2", "14");
    typeInto(board, "ordine_Mb", "218");
    nextDay(board);
    typeInto(board, "ordine_N3", "14");
    typeInto(board, "ordine_N4", "12");
    nextDay(board);
    nextDay(board);
    QTest::qWait(200);
    const QSize screen = board.screen()->size();
    const bool projector = screen.width() < 1280 || screen.height() < 1024;
    const QString suffix =
        projector ? QStringLiteral("-%1x%2.png").arg(screen.width()).arg(screen.height()) : QStringLiteral(".png");
    if (!projector) {
        board.grab().save(folder + QStringLiteral("/board.png"));
        board.frame().grab().save(folder + QStringLiteral("/board-window.png"));
        QTest::mouseClick(control(board, "VediDati"), Qt::LeftButton);
        QTest::qWait(200);
        board.Dati().grab().save(folder + QStringLiteral("/scenario.png"));
        board.Dati().close();
    }

    // A student's run: large lots for the warehouses now and then, small ones for the shops,
    // shop 3 supplied by warehouse B.
    typeInto(board, "mag_N3", "B");
    for (int day = 5; day <= 60; ++day) {
        const auto order = [&](const char* box, int every, int offset, const char* quantity) {
            typeInto(board, box, day % every == offset ? quantity : "0");
        };
        order("ordine_Ma", 25, 10, "300");
        order("ordine_Mb", 30, 0, "260");
        order("ordine_N1", 6, 1, "22");
        order("ordine_N2", 7, 2, "26");
        order("ordine_N3", 8, 3, "30");
        order("ordine_N4", 6, 4, "20");
        QTest::mouseClick(control(board, "calcolo"), Qt::LeftButton);
    }
    QTest::qWait(100);
    velisca::ui::ChartWindow& charts = board.debrief().openCharts();
    QTest::qWait(300);
    // "Il meglio possibile" of the 60 days, asked for as a player would.
    QTest::mouseClick(control(charts, "calcolaMeglioPossibile"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return board.debrief().planner().plans() != nullptr; }, 20000)) return 1;
    QTest::qWait(300);
    charts.grab().save(folder + QStringLiteral("/andamento") + suffix);
    velisca::ui::DayLogWindow& log = board.debrief().openLog();
    QTest::qWait(300);
    log.grab().save(folder + QStringLiteral("/registro") + suffix);
    return boxes.boxes.empty() ? 0 : 2;
}
