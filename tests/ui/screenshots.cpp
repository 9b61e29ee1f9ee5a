// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a few days of the default scenario with goods on the road and saves the board (alone,
// and in its window with the menu bar) and, opened with "Vedi Dati", the scenario window:
// board.png, board-window.png and scenario.png in the folder given (docs by default). Then
// plays on to day 60 with a student's lots, asks for the best possible of those days, and saves
// the "Andamento" and "Registro" windows at the size they open on the screen. Last, it writes a
// class's recorded games of a lesson into a temporary folder, follows it in the "Classe" window
// until every game is in and every best plan found, and saves that window too. On a 1280 x 1024
// screen: andamento.png, registro.png and classe.png; on a classroom projector's,
// andamento-1024x768.png, registro-1024x768.png and classe-1024x768.png (only those then). With
// every size doubled by the scale factor, the board alone at twice its size: board-hidpi.png.
// Run under an X server with a window manager, once for each size:
//   xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox & sleep 1; velisca_screenshots docs'
//   xvfb-run -a -s "-screen 0 1024x768x24" sh -c 'openbox & sleep 1; velisca_screenshots docs'
//   xvfb-run -a -s "-screen 0 2560x2048x24" sh -c 'openbox & sleep 1; QT_SCALE_FACTOR=2 velisca_screenshots docs'
// With --no-tahoma the windows show as on a system without Tahoma.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <iostream>

#include "message_recorder.hpp"
#include "ui/board/Dati_sim.hpp"
#include "ui/board/MenuGE.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/day_log_window.hpp"
#include "ui/board/find_control.hpp"
#include "ui/app/fonts.hpp"
#include "ui/class/class_window.hpp"
#include "screenshot_class.hpp"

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

// Writes a window's picture; a picture that cannot be written stops the tool.
bool saved(const QPixmap& picture, const QString& path)
{
    if (picture.save(path)) return true;
    std::cerr << "velisca_screenshots: cannot write " << path.toStdString() << "\n";
    return false;
}

// Every game of the class in the table, and every best plan and share in it (no cell still
// waiting for its plan).
bool classFilledIn(velisca::ui::ClassWindow& window, int games)
{
    using velisca::ui::ClassTableModel;
    const ClassTableModel& model = window.model();
    if (window.folder().arriving() > 0 || window.planner().planning() > 0 || model.rowCount() != games) return false;
    for (int row = 0; row < model.rowCount(); ++row)
        for (const int column : {int(ClassTableModel::migliore), int(ClassTableModel::quota)})
            if (model.text(row, column) == ClassTableModel::planning()) return false;
    return true;
}

void giveTheChartTheRoom(velisca::ui::ClassWindow& window)
{
    auto* splitter = window.findChild<QSplitter*>();
    if (!splitter) return;
    const QTableView& table = window.table();
    const int rows = table.horizontalHeader()->height() + table.verticalHeader()->length() + 2 * table.frameWidth();
    const int both = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({rows, both - rows});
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
    if (board.devicePixelRatioF() > 1) {
        if (!saved(board.grab(), folder + QStringLiteral("/board-hidpi.png"))) return 1;
        return boxes.boxes.empty() ? 0 : 2;
    }
    if (!projector) {
        if (!saved(board.grab(), folder + QStringLiteral("/board.png"))) return 1;
        if (!saved(board.frame().grab(), folder + QStringLiteral("/board-window.png"))) return 1;
        QTest::mouseClick(control(board, "VediDati"), Qt::LeftButton);
        QTest::qWait(200);
        if (!saved(board.Dati().grab(), folder + QStringLiteral("/scenario.png"))) return 1;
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
    if (!saved(charts.grab(), folder + QStringLiteral("/andamento") + suffix)) return 1;
    velisca::ui::DayLogWindow& log = board.debrief().openLog();
    QTest::qWait(300);
    if (!saved(log.grab(), folder + QStringLiteral("/registro") + suffix)) return 1;

    // The class of "Domanda variabile e scorta di sicurezza" at the end of the lesson.
    QTemporaryDir classFolder(QDir::tempPath() + QStringLiteral("/velisca-XXXXXX"));
    if (!classFolder.isValid()) return 1;
    const QString partite = classFolder.filePath(QStringLiteral("partite-3B"));
    std::vector<std::filesystem::path> games;
    try {
        games = velisca::ui::test::writeClassOfLesson(VELISCA_SOURCE_LESSONS "/05-domanda-variabile.txt",
                                                      QFile::encodeName(partite).toStdString());
    } catch (const std::exception& error) {
        std::cerr << "velisca_screenshots: " << error.what() << "\n";
        return 1;
    }
    velisca::ui::ClassWindow& classWindow = board.openClass(partite);
    const auto filledIn = [&] { return classFilledIn(classWindow, int(games.size())); };
    if (!QTest::qWaitFor(filledIn, 120000)) {
        std::cerr << "velisca_screenshots: the class window did not fill in within two minutes\n";
        return 1;
    }
    // The last plan shown, the table and the chart brought up to it.
    QTest::qWait(2 * velisca::ui::ClassWindow::refreshMs + 300);
    if (!filledIn()) return 1;
    // As a teacher does with a class of a few games: the splitter dragged up to the table's last
    // row, the chart given the rest, so that its legend names every line.
    giveTheChartTheRoom(classWindow);
    QTest::qWait(300);
    if (!saved(classWindow.grab(), folder + QStringLiteral("/classe") + suffix)) return 1;
    return boxes.boxes.empty() ? 0 : 2;
}
