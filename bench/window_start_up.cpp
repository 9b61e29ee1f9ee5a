// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the game on the offscreen screen: the time from the start of main until the
// scenario window, opened by itself over the board, is exposed and painted. The windows are
// built exactly as the game's own main builds them. Prints the milliseconds; run it several
// times and read the median.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>

#include "offscreen_game.hpp"
#include "ui/board/Dati_sim.hpp"
#include "ui/board/MenuGE.hpp"
#include "ui/app/fonts.hpp"
#include "ui/app/message_boxes.hpp"

namespace {

// Ends the event loop once the scenario window's first exposure, which paints it and puts it on
// screen, has been handled.
class ScenarioWindowShown : public QObject {
public:
    explicit ScenarioWindowShown(QWidget& window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Expose && window_.windowHandle() == watched) {
            seen_ = true;
            QTimer::singleShot(0, [this] {
                if (window_.isVisible() && window_.windowHandle()->isExposed())
                    QApplication::exit(0);
                else
                    seen_ = false;
            });
        }
        return false;
    }

private:
    QWidget& window_;
    bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    const auto start = std::chrono::steady_clock::now();
    velisca::bench::useOffscreenScreen();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velisca"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/velisca.svg")));
    velisca::ui::loadGameFonts();

    velisca::ui::DesktopMessageBoxes boxes;
    velisca::ui::TMenuGEN MenuGEN(boxes);
    ScenarioWindowShown shown(MenuGEN.Dati());
    app.installEventFilter(&shown);
    MenuGEN.show();
    QTimer::singleShot(5000, [] { QApplication::exit(1); });
    if (app.exec() != 0) {
        std::fprintf(stderr, "the scenario window was not shown within 5 s\n");
        return 1;
    }
    std::printf("%.2f\n", velisca::bench::secondsSince(start) * 1000.0);
}
