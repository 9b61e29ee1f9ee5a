// SPDX-License-Identifier: GPL-3.0-or-later
// The paint events Qt sends during the window's automatic play of the default 200-day run, by the
// kind of control that receives them.
#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "offscreen_game.hpp"
#include "ui/app/fonts.hpp"

namespace velisca::bench {
namespace {

// Counts the paint events of automatic play and prints them per day, in total and by class of
// receiver. The filter goes on the application object, where it sees the events of every object in
// the main thread, and only after the scenario is confirmed, so that opening the windows is left
// out. It lets each event through.
class PaintEvents : public QObject {
public:
    std::map<std::string, int> byKind;
    int total = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++byKind[watched->metaObject()->className()];
            ++total;
        }
        return false;
    }
};

void countDuringAutomaticPlay()
{
    CountedBoxes boxes;
    auto board = openGame(boxes);
    confirmInTutorMode(*board);
    QCoreApplication::processEvents();
    PaintEvents events;
    QCoreApplication::instance()->installEventFilter(&events);
    typeKey(control(*board, "calcolo"), 'A');
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&events);
    // The divisor is fixed and has to match the length of the default run: 500 events print as 2.5
    // a day.
    constexpr int days = 200;
    std::printf("paint events a day of the window's automatic play: %.1f\n", double(events.total) / days);
    for (const auto& [kind, count] : events.byKind)
        std::printf("  %s: %.2f a day\n", kind.c_str(), double(count) / days);
}

}  // namespace
}  // namespace velisca::bench

int main(int argc, char** argv)
{
    return velisca::bench::runWithTheWindows(argc, argv, velisca::bench::countDuringAutomaticPlay);
}
