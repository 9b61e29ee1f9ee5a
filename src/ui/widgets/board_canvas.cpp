// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/board_canvas.hpp"

#include <QChildEvent>
#include <QEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>

#include "ui/widgets/canvas_painted.hpp"
#include "ui/widgets/moving_unit.hpp"

namespace velisca::ui {

namespace {

// Qt paints nothing for a bare group of controls without a background of its own.
bool bareGroup(const QWidget& w)
{
    const bool group = w.metaObject() == &QWidget::staticMetaObject || qobject_cast<const MovingUnit*>(&w);
    return group && !w.autoFillBackground() && !w.testAttribute(Qt::WA_StyledBackground);
}

bool holdsControls(const QWidget& w)
{
    const QObjectList& children = w.children();
    return std::any_of(children.begin(), children.end(), [](const QObject* child) { return child->isWidgetType(); });
}

std::vector<BoardCanvas*>& canvases()
{
    static std::vector<BoardCanvas*> all;
    return all;
}

// How many pixels more a repaint may cover to take two places in one rectangle: the board then
// repaints fewer, larger rectangles, each painted through a clip of its own.
constexpr qint64 mergeSlack = 6000;

qint64 area(int left, int top, int right, int bottom)
{
    return right < left || bottom < top ? 0 : qint64(right - left + 1) * (bottom - top + 1);
}

bool meet(const QRect& a, const QRect& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

}  // namespace

// Repaints a rectangle of a holder's (in its coordinates): through the canvas of the board that
// holds it, or else through the nearest holder Qt repaints.
void repaintWithin(QWidget* holder, QRect place)
{
    QRect onBoard = place;
    for (QWidget* w = holder; w; w = w->parentWidget()) {
        for (BoardCanvas* canvas : canvases())
            if (&canvas->board() == w) {
                canvas->request(onBoard);
                return;
            }
        if (w->isWindow()) break;
        onBoard.translate(w->pos());
    }
    while (holder && !holder->updatesEnabled() && !holder->isWindow()) {
        place.translate(holder->pos());
        holder = holder->parentWidget();
    }
    if (holder && holder->updatesEnabled()) holder->update(place);
}

void repaintInPlace(QWidget& control)
{
    if (control.updatesEnabled())
        control.update();
    else
        repaintWithin(control.parentWidget(), control.geometry());
}

BoardCanvas::BoardCanvas(QWidget& board) : QObject(&board), board_(board)
{
    canvases().push_back(this);
    changedAround();
    gather();
}

BoardCanvas::~BoardCanvas() { std::erase(canvases(), this); }

// The first place asked for wakes Qt's repaint of the window; the others gather, merged where
// they lie close, until the window's repaint begins.
void BoardCanvas::request(const QRect& place)
{
    QRect asked = place & board_.rect();
    if (asked.isEmpty()) return;
    if (pending_.empty()) {
        QWidget* window = board_.window();
        if (window != window_) {
            if (window_) window_->removeEventFilter(this);
            window_ = window;
            window_->installEventFilter(this);
        }
        board_.update(asked);
    }
    for (const QRect& p : pending_)
        if (p.contains(asked)) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            const QRect& p = *it;
            const int l = std::min(p.left(), asked.left()), t = std::min(p.top(), asked.top());
            const int r = std::max(p.right(), asked.right()), b = std::max(p.bottom(), asked.bottom());
            const qint64 shared = area(std::max(p.left(), asked.left()), std::max(p.top(), asked.top()),
                                       std::min(p.right(), asked.right()), std::min(p.bottom(), asked.bottom()));
            const qint64 extra = area(l, t, r, b) - area(p.left(), p.top(), p.right(), p.bottom()) -
                                 area(asked.left(), asked.top(), asked.right(), asked.bottom()) + shared;
            if (extra <= mergeSlack) {
                asked = QRect(QPoint(l, t), QPoint(r, b));
                pending_.erase(it);
                merged = true;
                break;
            }
        }
    }
    pending_.push_back(asked);
}

void BoardCanvas::flush()
{
    for (const QRect& place : pending_) board_.update(place);
    pending_.clear();
}

// The board's controls in the order Qt paints them: each holder before what it holds, the
// controls of a holder lowest first.
void BoardCanvas::gather()
{
    quiet_.clear();
    live_.clear();
    order_ = 0;
    watch(board_);
    gatherWithin(board_, QPoint(0, 0), false);
    stale_ = false;
    placed_ = true;
}

void BoardCanvas::gatherWithin(QWidget& holder, QPoint at, bool quietHolder)
{
    for (QObject* child : holder.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        watch(*w);
        if (w->isHidden()) continue;
        const QRect place = w->geometry().translated(at);
        const int order = order_++;
        bool quiet = quietHolder;
        if (!quietHolder) {
            quiet = quieting_ && canBeQuiet(*w) && !coveredByLive(place, order);
            setQuiet(*w, quiet);
        }
        if (quiet) {
            if (auto* painted = dynamic_cast<CanvasPainted*>(w)) quiet_.push_back({w, painted, place, order});
        } else if (!bareGroup(*w)) {
            live_.push_back({place, order});
        }
        gatherWithin(*w, place.topLeft(), quiet);
    }
}

// A control Qt paints, or one held by it: whatever it holds, shows or hides lies within it, and
// the canvas has already kept every quiet control off it.
bool BoardCanvas::withinLivePainter(const QWidget& control, bool itself) const
{
    for (const QWidget* w = itself ? &control : control.parentWidget(); w && w != &board_; w = w->parentWidget())
        if (w->updatesEnabled() && !bareGroup(*w)) return true;
    return false;
}

// A control the canvas paints as Qt would, that Qt does not count as opaque (Qt would leave out
// the place of an opaque control when it repaints the board), without the focus; a vehicle's
// unit when every control it holds is one.
bool BoardCanvas::canBeQuiet(QWidget& control) const
{
    if (control.hasFocus() || control.graphicsEffect() || control.testAttribute(Qt::WA_StyledBackground) ||
        control.testAttribute(Qt::WA_PaintOnScreen) || control.testAttribute(Qt::WA_NativeWindow))
        return false;
    if (control.autoFillBackground() && control.palette().brush(control.backgroundRole()).isOpaque()) return false;
    if (qobject_cast<MovingUnit*>(&control)) {
        if (control.autoFillBackground()) return false;
        const QObjectList& parts = control.children();
        return std::all_of(parts.begin(), parts.end(), [this](QObject* part) {
            auto* w = qobject_cast<QWidget*>(part);
            return !part->isWidgetType() || (w && !w->isWindow() && !holdsControls(*w) && canBeQuiet(*w));
        });
    }
    return dynamic_cast<CanvasPainted*>(&control) && !holdsControls(control);
}

void BoardCanvas::setQuiet(QWidget& control, bool quiet)
{
    if (control.updatesEnabled() != quiet) return;
    if (quiet) {
        // A quiet control is painted with what lies under it: Qt must not leave its place out.
        control.setAttribute(Qt::WA_OpaquePaintEvent, false);
        for (QObject* part : control.children())
            if (part->isWidgetType()) static_cast<QWidget*>(part)->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    control.setUpdatesEnabled(!quiet);
    // Whatever a control kept of its surroundings while Qt painted it, the canvas has not followed.
    if (auto* painted = dynamic_cast<CanvasPainted*>(&control)) painted->surroundingsChanged();
}

void BoardCanvas::watch(QWidget& control)
{
    if (watched_.insert(&control).second) {
        control.installEventFilter(this);
        connect(&control, &QObject::destroyed, this, [this](QObject* gone) {
            watched_.erase(gone);
            stale_ = true;
        });
    }
}

// Something painted by Qt below the place, where the canvas would paint over it.
bool BoardCanvas::coveredByLive(const QRect& place, int order) const
{
    return std::any_of(live_.begin(), live_.end(),
                       [&](const Live& l) { return l.order < order && l.place.intersects(place); });
}

void BoardCanvas::touched(const QRect& place)
{
    for (const Quiet& q : quiet_)
        if (meet(q.place, place)) q.painted->surroundingsChanged();
}

// A control came, went or moved in the stacking order: the canvas takes the board's order again,
// and what lies where it stands is drawn afresh.
void BoardCanvas::restacked(QWidget& control)
{
    stale_ = true;
    if (control.parentWidget()) touched(QRect(control.parentWidget()->mapTo(&board_, control.pos()), control.size()));
}

// Something changed that the canvas does not follow place by place.
void BoardCanvas::changedAround()
{
    stale_ = true;
    for (const Quiet& q : quiet_) q.painted->surroundingsChanged();
}

void BoardCanvas::placeAgain()
{
    for (Quiet& q : quiet_) q.place = QRect(q.control->mapTo(&board_, QPoint(0, 0)), q.control->size());
    placed_ = true;
}

void BoardCanvas::paint(QPainter& painter, const QRegion& region)
{
    if (stale_) gather();
    if (!placed_) placeAgain();
    // One rectangle at a time: the painter draws through a clip of one rectangle far faster than
    // through the whole region of the day's changes.
    for (const QRect& part : region) {
        painter.resetTransform();
        painter.setClipRect(part);
        for (const Quiet& q : quiet_) {
            if (!meet(q.place, part)) continue;
            painter.setWorldTransform(QTransform::fromTranslate(q.place.x(), q.place.y()));
            q.painted->paintOnCanvas(painter);
        }
    }
    painter.resetTransform();
    painter.setClipping(false);
}

void BoardCanvas::setQuieting(bool on)
{
    quieting_ = on;
    gather();
    board_.update();
}

std::vector<QWidget*> BoardCanvas::quietControls()
{
    if (stale_) gather();
    std::vector<QWidget*> controls;
    for (const Quiet& q : quiet_) controls.push_back(q.control);
    return controls;
}

// A quiet control that moved or changed size is repainted where it was and where it is; one that
// now lies over a control Qt paints is handed back to Qt.
void BoardCanvas::moved(QWidget& control, const QRect& before, const QRect& after)
{
    placed_ = false;
    if (control.updatesEnabled()) {
        if (!bareGroup(control)) changedAround();
        return;
    }
    repaintWithin(control.parentWidget(), before);
    repaintWithin(control.parentWidget(), after);
    const auto found = std::find_if(quiet_.begin(), quiet_.end(), [&](const Quiet& q) { return q.control == &control; });
    const QPoint holderAt = control.parentWidget()->mapTo(&board_, QPoint(0, 0));
    touched(before.translated(holderAt));
    touched(after.translated(holderAt));
    const int order = found != quiet_.end() ? found->order : order_;
    if (coveredByLive(after.translated(holderAt), order)) stale_ = true;
}

bool BoardCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && !watched_.count(watched)) {
        if (event->type() == QEvent::UpdateRequest) flush();
        return QObject::eventFilter(watched, event);
    }
    auto& control = static_cast<QWidget&>(*watched);
    switch (event->type()) {
    case QEvent::Move: {
        const auto* move = static_cast<QMoveEvent*>(event);
        moved(control, QRect(move->oldPos(), control.size()), control.geometry());
        break;
    }
    case QEvent::Resize: {
        const auto* resize = static_cast<QResizeEvent*>(event);
        moved(control, QRect(control.pos(), resize->oldSize()), control.geometry());
        break;
    }
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // Only controls count; a label or a box makes and drops helpers of its own.
        if (static_cast<QChildEvent*>(event)->child()->isWidgetType() && !withinLivePainter(control, true))
            changedAround();
        break;
    case QEvent::ParentChange:
        if (!withinLivePainter(control, false)) restacked(control);
        break;
    case QEvent::ZOrderChange:
    case QEvent::Hide:
    case QEvent::Show:
        if (withinLivePainter(control, false)) break;
        restacked(control);
        // Qt repaints the place of a control that comes, goes or is restacked only through the
        // control itself.
        if (!control.updatesEnabled()) repaintInPlace(control);
        break;
    case QEvent::FocusIn:
        // Qt paints the box with the focus: its frame, the selection, the cursor.
        stale_ = true;
        if (!control.updatesEnabled() && control.parentWidget()->updatesEnabled()) setQuiet(control, false);
        break;
    case QEvent::FocusOut:
        stale_ = true;
        repaintInPlace(control);
        break;
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ActivationChange:
    case QEvent::LocaleChange:
        if (!control.updatesEnabled())
            repaintInPlace(control);
        else if (!withinLivePainter(control, true))
            changedAround();  // a holder's colours, which lie under the quiet controls
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velisca::ui
