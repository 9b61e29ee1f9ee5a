// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <span>
#include <vector>

namespace velisca::ui {

// Controls that travel together, held in one transparent widget that moves in their place, so
// that a move repaints the unit's old and new place instead of each control's. The controls
// keep their places on the board, what is drawn over what, their names and their texts.
class MovingUnit : public QWidget {
    Q_OBJECT
public:
    // Takes the controls, which share a parent, into a unit standing where the first of them
    // in that parent's stacking order stood. They must lie next to each other in that order.
    explicit MovingUnit(std::span<QWidget* const> parts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A part that grows (a longer text) grows the unit, to the right and down: the parts keep
    // their left and top edges.
    void fitParts();

    std::vector<QWidget*> parts_;
};

}  // namespace velisca::ui
