// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace velisca::ui {

// The caption of every box the game shows.
inline constexpr const char* boxCaption = "Velisca";

// Where the windows' message boxes go: modal boxes on the desktop, a recorder in tests.
class MessageBoxes {
public:
    // A plain box with OK and no icon ("Simulazione Terminata"), an information box, an error box.
    // "about" shows rich text with the program's icon.
    enum class Kind { plain, information, about, error };

    virtual ~MessageBoxes() = default;
    // Shows the box over the window over and returns once the player has dismissed it.
    virtual void show(QWidget* over, Kind kind, const QString& caption, const QString& text) = 0;
};

// The desktop's modal message boxes with an OK button.
class DesktopMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* over, Kind kind, const QString& caption, const QString& text) override;
};

}  // namespace velisca::ui
