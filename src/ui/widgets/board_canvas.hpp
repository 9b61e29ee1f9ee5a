// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>
#include <unordered_set>
#include <vector>

class QPainter;
class QRegion;
class QWidget;

namespace velisca::ui {

class CanvasPainted;

// Asks for a control to be repainted where it stands. A control the board's canvas paints gets
// no paint events of its own, so it is repainted through the nearest control holding it that
// does; any other is simply updated.
void repaintInPlace(QWidget& control);
// The same for a place of a holder's, in its coordinates.
void repaintWithin(QWidget* holder, QRect place);

// The board's canvas. Every day of play changes some thirty figures and moves the vehicles; sent
// one paint event each, the controls that show them cost the repaint far more than their
// drawing. So the board paints these quiet controls itself, in its own paint event, with one
// painter, in the order Qt would paint them, before Qt paints the controls over them: the figures
// and labels, the pictures and tracks, the vehicles with their captions. They stay real controls
// in every other respect: names, places, accessible names and roles, tooltips, the tab order.
//
// A control is quiet while the canvas can paint it as Qt would (see CanvasPainted), it has not
// the focus, nothing is drawn over it that Qt paints before it, and it holds no control of its
// own (a vehicle's unit, holding only quiet controls, is quiet with them). Qt's updates of a quiet
// control are switched off; the canvas repaints its place whenever it changes, moves, is shown,
// hidden or restacked, merging the places asked for until the window's repaint begins. A box that
// takes the focus is handed back to Qt at once, and quiet again when it loses it.
class BoardCanvas : public QObject {
public:
    // After the board's controls are all in place.
    explicit BoardCanvas(QWidget& board);
    ~BoardCanvas() override;

    QWidget& board() { return board_; }
    // Asks for a place on the board to be repainted.
    void request(const QRect& place);

    // Paints the quiet controls that meet the region, from the board's paint event.
    void paint(QPainter& painter, const QRegion& region);

    // The controls painted on the canvas now, lowest first.
    std::vector<QWidget*> quietControls();
    // Off, every control is handed back to Qt, which then paints the whole board as it paints
    // any window: what the canvas paints is compared with that.
    void setQuieting(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A control the canvas paints, with its place on the board and its place in the painting order.
    struct Quiet {
        QWidget* control;
        CanvasPainted* painted;
        QRect place;
        int order;
    };
    // A control Qt paints, with its place on the board and in the painting order.
    struct Live {
        QRect place;
        int order;
    };

    void flush();
    bool withinLivePainter(const QWidget& control, bool itself) const;
    void gather();
    void gatherWithin(QWidget& holder, QPoint at, bool quietHolder);
    bool canBeQuiet(QWidget& control) const;
    void setQuiet(QWidget& control, bool quiet);
    void watch(QWidget& control);
    void placeAgain();
    void touched(const QRect& place);
    void restacked(QWidget& control);
    void changedAround();
    bool coveredByLive(const QRect& place, int order) const;
    void moved(QWidget& control, const QRect& before, const QRect& after);

    QWidget& board_;
    QWidget* window_ = nullptr;  // whose repaint takes the places asked for
    std::vector<QRect> pending_;
    std::vector<Quiet> quiet_;
    std::vector<Live> live_;
    std::unordered_set<QObject*> watched_;
    int order_ = 0;
    bool quieting_ = true;
    bool stale_ = true;
    bool placed_ = true;
};

}  // namespace velisca::ui
