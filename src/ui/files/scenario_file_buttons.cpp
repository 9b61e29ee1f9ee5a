// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/scenario_file_buttons.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "ui/widgets/controls.hpp"

namespace velisca::ui {

namespace {

// The last control of the window's tab order.
constexpr const char* lastInTabOrder = "viaggio_N4_Mb";

// Takes exactly one local file. Several files, a web address or plain text give an empty string,
// which the event filter treats as a drag that is not its own.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
    return data->urls().front().toLocalFile();
}

}  // namespace

// The window is the QObject parent, so it deletes this object. The callbacks open, save and
// openPath are called without a test and must be set; windowShown may be left empty.
ScenarioFileButtons::ScenarioFileButtons(QWidget& window, QWidget& confirmButton, Actions actions)
    : QObject(&window),
      window_(window),
      confirmButton_(confirmButton),
      actions_(std::move(actions)),
      apri_(addButton(&window, "apriScenario", {372, 296, 60, 24}, QStringLiteral("Apri…"))),
      salva_(addButton(&window, "salvaScenario", {440, 296, 60, 24}, QStringLiteral("Salva…")))
{
    apri_->setToolTip(QStringLiteral("Carica uno scenario o una lezione da un file (Ctrl+O)"));
    salva_->setToolTip(
        QStringLiteral("Salva i 41 dati in un file di scenario, o nella lezione se la partita ne viene (Ctrl+S)"));
    apri_->setAccessibleName(QStringLiteral("Apri scenario"));
    salva_->setAccessibleName(QStringLiteral("Salva scenario"));
    // A screen reader says what the tooltip shows.
    for (QPushButton* button : {apri_, salva_}) button->setAccessibleDescription(button->toolTip());
    // Builds the chain last, apri_, salva_. If no direct child has that name, the order is left as
    // it is.
    if (QWidget* last = window.findChild<QWidget*>(QString::fromLatin1(lastInTabOrder), Qt::FindDirectChildrenOnly)) {
        QWidget::setTabOrder(last, apri_);
        QWidget::setTabOrder(apri_, salva_);
    }
    connect(apri_, &QPushButton::clicked, this, [this] { actions_.open(); });
    connect(salva_, &QPushButton::clicked, this, [this] { actions_.save(); });

    // isHidden reports the button's own state, whereas isVisible would also be false while the
    // window has not been shown yet. The initial state is therefore right even before the window
    // appears.
    const bool shown = !confirmButton.isHidden();
    apri_->setVisible(shown);
    salva_->setVisible(shown);
    confirmButton.installEventFilter(this);
    window.setAcceptDrops(true);
    watchDrops(window);
    // Keys go to the focused control and drags to the widget under the pointer, so a filter on the
    // window alone would miss them. Children added after this loop are not watched.
    for (QWidget* child : window.findChildren<QWidget*>()) watchDrops(*child);
}

void ScenarioFileButtons::watchDrops(QWidget& widget) { widget.installEventFilter(this); }

bool ScenarioFileButtons::entryMode() const { return !confirmButton_.isHidden(); }

// Ctrl+O and Ctrl+S, in entry mode.
bool ScenarioFileButtons::isFileKey(QEvent* event, QPushButton*& button) const
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be exactly Ctrl: Ctrl+Shift+S, for example, is left to the rest of the
    // window.
    if (!entryMode() || key->modifiers() != Qt::ControlModifier) return false;
    button = key->key() == Qt::Key_O ? apri_ : key->key() == Qt::Key_S ? salva_ : nullptr;
    return button != nullptr;
}

bool ScenarioFileButtons::eventFilter(QObject* watched, QEvent* event)
{
    // Only reports the change; the event goes on through the tests below and still reaches the
    // window.
    if (watched == &window_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide) && actions_.windowShown)
        actions_.windowShown(event->type() == QEvent::Show);
    QPushButton* button = nullptr;
    if (isFileKey(event, button)) {
        // Claimed before any shortcut or control sees the key, then pressed on the key itself.
        event->accept();
        // One keystroke can bring both a ShortcutOverride and a KeyPress, so clicking on the
        // second alone keeps the action from running twice.
        if (event->type() == QEvent::KeyPress) button->click();
        return true;
    }
    // The buttons follow the confirm button: shown in entry mode, hidden in view mode.
    if (watched == &confirmButton_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // These two events follow the confirm button's own hidden state, even while the window
        // itself is not on screen, and entryMode already gives the new state here.
        apri_->setVisible(entryMode());
        salva_->setVisible(entryMode());
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Returning false leaves the drag to the widget under it, so a control keeps its own
        // handling, such as dropped text.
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
