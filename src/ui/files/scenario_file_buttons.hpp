// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace velisca::ui {

// "Apri…" (Ctrl+O) and "Salva…" (Ctrl+S) on the scenario window, and a file dropped on it:
// while the window is in entry mode (its confirm button shown) only. The buttons stand in the
// empty space under the second block of the shop table, over no control or caption, and come
// after the window's last control in the tab order. Their keys are taken from any control of the
// window, before the control sees them.
class ScenarioFileButtons final : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> open;                    // ask for a file and load it
        std::function<void()> save;                    // ask for a name and write the 41 texts
        std::function<void(const QString&)> openPath;  // load the file dropped
        std::function<void(bool)> windowShown;         // the window was shown or hidden
    };

    ScenarioFileButtons(QWidget& window, QWidget& confirmButton, Actions actions);

    QPushButton* apri() const { return apri_; }
    QPushButton* salva() const { return salva_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool entryMode() const;
    bool isFileKey(QEvent* event, QPushButton*& button) const;
    void watchDrops(QWidget& widget);

    QWidget& window_;
    QWidget& confirmButton_;
    Actions actions_;
    QPushButton* apri_;
    QPushButton* salva_;
};

}  // namespace velisca::ui
