#include "ui/board_canvas.hpp"

#include <QEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>

#include "ui/canvas_painted.hpp"
#include "ui/moving_unit.hpp"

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

// Repaints a rectangle of a holder's (in its coordinates) through the nearest holder Qt repaints.
void repaintWithin(QWidget* holder, QRect place)
{
    while (holder && !holder->updatesEnabled() && !holder->isWindow()) {
        place.translate(holder->pos());
        holder = holder->parentWidget();
    }
    if (holder && holder->updatesEnabled()) holder->update(place);
}

}  // namespace

void repaintInPlace(QWidget& control)
{
    if (control.updatesEnabled())
        control.update();
    else
        repaintWithin(control.parentWidget(), control.geometry());
}

BoardCanvas::BoardCanvas(QWidget& board) : QObject(&board), board_(board) { gather(); }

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

void BoardCanvas::placeAgain()
{
    for (Quiet& q : quiet_) q.place = QRect(q.control->mapTo(&board_, QPoint(0, 0)), q.control->size());
    placed_ = true;
}

void BoardCanvas::paint(QPainter& painter, const QRegion& region)
{
    if (stale_) gather();
    if (!placed_) placeAgain();
    const QRect bounds = region.boundingRect();
    for (const Quiet& q : quiet_) {
        if (!q.place.intersects(bounds) || !region.intersects(q.place)) continue;
        painter.setWorldTransform(QTransform::fromTranslate(q.place.x(), q.place.y()));
        // Within the control's place the clip is mostly one rectangle, which the painter draws
        // through far faster than through the whole region of the day's changes.
        painter.setClipRect(QRect(QPoint(0, 0), q.place.size()));
        q.painted->paintOnCanvas(painter);
        painter.setClipping(false);
    }
    painter.resetTransform();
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
        if (!bareGroup(control)) stale_ = true;
        return;
    }
    repaintWithin(control.parentWidget(), before);
    repaintWithin(control.parentWidget(), after);
    const auto found = std::find_if(quiet_.begin(), quiet_.end(), [&](const Quiet& q) { return q.control == &control; });
    const QPoint holderAt = control.parentWidget()->mapTo(&board_, QPoint(0, 0));
    const int order = found != quiet_.end() ? found->order : order_;
    if (coveredByLive(after.translated(holderAt), order)) stale_ = true;
}

bool BoardCanvas::eventFilter(QObject* watched, QEvent* event)
{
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
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
    case QEvent::Hide: stale_ = true; break;
    case QEvent::Show:
        stale_ = true;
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
        if (!control.updatesEnabled()) repaintInPlace(control);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velisca::ui
