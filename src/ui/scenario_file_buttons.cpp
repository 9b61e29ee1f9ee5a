/*
 * Adds the buttons that open and save a scenario, and lets one local file be dropped on the
 * window, passing each request to the callbacks in Actions. Whether the confirm button is hidden
 * decides both if the buttons show and if a drop is taken. The window's controls must exist before
 * construction, which sets the tab order and watches for drops on those it finds.
 */
#include "ui/scenario_file_buttons.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "ui/controls.hpp"

namespace velisca::ui {

namespace {

// The last control of the window's tab order.
constexpr const char* lastInTabOrder = "viaggio_N4_Mb";

// Empty unless exactly one local file is dragged; callers take empty as a refusal.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
    return data->urls().front().toLocalFile();
}

}  // namespace

ScenarioFileButtons::ScenarioFileButtons(QWidget& window, QWidget& confirmButton, Actions actions)
    : QObject(&window),
      window_(window),
      confirmButton_(confirmButton),
      actions_(std::move(actions)),
      apri_(addButton(&window, "apriScenario", {372, 296, 60, 24}, QStringLiteral("Apri…"))),
      salva_(addButton(&window, "salvaScenario", {440, 296, 60, 24}, QStringLiteral("Salva…")))
{
    apri_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    salva_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    apri_->setToolTip(QStringLiteral("Carica uno scenario da un file (Ctrl+O)"));
    salva_->setToolTip(QStringLiteral("Salva i 41 dati in un file di scenario (Ctrl+S)"));
    apri_->setAccessibleName(QStringLiteral("Apri scenario"));
    salva_->setAccessibleName(QStringLiteral("Salva scenario"));
    if (QWidget* last = window.findChild<QWidget*>(QString::fromLatin1(lastInTabOrder), Qt::FindDirectChildrenOnly)) {
        QWidget::setTabOrder(last, apri_);
        QWidget::setTabOrder(apri_, salva_);
    }
    connect(apri_, &QPushButton::clicked, this, [this] { actions_.open(); });
    connect(salva_, &QPushButton::clicked, this, [this] { actions_.save(); });

    // isHidden() rather than isVisible(), which would be false for as long as the window itself is
    // not shown.
    const bool shown = !confirmButton.isHidden();
    apri_->setVisible(shown);
    salva_->setVisible(shown);
    confirmButton.installEventFilter(this);
    window.setAcceptDrops(true);
    watchDrops(window);
    // A control that accepts drops itself, as a line edit does, would otherwise take the file
    // before the window saw it.
    for (QWidget* child : window.findChildren<QWidget*>()) watchDrops(*child);
}

void ScenarioFileButtons::watchDrops(QWidget& widget) { widget.installEventFilter(this); }

bool ScenarioFileButtons::entryMode() const { return !confirmButton_.isHidden(); }

bool ScenarioFileButtons::eventFilter(QObject* watched, QEvent* event)
{
    // The buttons follow the confirm button: shown in entry mode, hidden in view mode.
    if (watched == &confirmButton_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        apri_->setVisible(entryMode());
        salva_->setVisible(entryMode());
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Returning false leaves other drags, such as text into a box, to the control itself.
        if (!entryMode() || droppedFile(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        if (!entryMode() || path.isEmpty()) return false;
        drop->acceptProposedAction();
        actions_.openPath(path);
        return true;
    }
    default: return false;
    }
}

}  // namespace velisca::ui
