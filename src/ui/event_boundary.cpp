/*
 * Runs a handler and calls showChanges once whether it returns or throws a GameError, whose
 * message then goes into an error box after the changes.
 */
#include "ui/event_boundary.hpp"

#include "model/errors.hpp"

namespace velisca::ui {

void EventBoundary::run(QWidget* over, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const GameError& error) {
        showChanges();
        boxes_.show(over, MessageBoxes::Kind::error, QString::fromLatin1(boxCaption),
                    QString::fromUtf8(error.message().data(), qsizetype(error.message().size())) + QLatin1Char('.'));
    }
    showChanges();
}

}  // namespace velisca::ui
