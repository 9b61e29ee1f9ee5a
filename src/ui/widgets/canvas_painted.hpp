// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;

namespace velisca::ui {

// A control that can paint itself onto the board's canvas: with the painter's origin at the
// control's top left and its clip within the control, it paints exactly what its own paint event
// would. The board's canvas paints the controls that change with the days this way, all with one
// painter, instead of sending each of them its own paint event.
class CanvasPainted {
public:
    virtual void paintOnCanvas(QPainter& painter) = 0;
    // Something under or over the control moved, came, went or changed: a control that keeps a
    // picture of what lies beneath it takes it afresh at its next painting.
    virtual void surroundingsChanged() {}

protected:
    ~CanvasPainted() = default;
};

}  // namespace velisca::ui
