// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/moving_unit.hpp"

#include <QEvent>
#include <algorithm>
#include <stdexcept>

namespace velisca::ui {

namespace {

// Runs in the base initialiser, so a bad set of parts throws before any of them has been moved.
QWidget& sharedParent(std::span<QWidget* const> parts)
{
    if (parts.empty() || !parts.front()->parentWidget()) throw std::logic_error("a moving unit needs placed controls");
    QWidget* parent = parts.front()->parentWidget();
    for (QWidget* part : parts)
        if (part->parentWidget() != parent) throw std::logic_error("the controls of a moving unit share a parent");
    return *parent;
}

// A child not yet shown also counts as hidden; the attribute singles out those hidden by an
// explicit call.
bool explicitlyHidden(const QWidget& w) { return w.isHidden() && w.testAttribute(Qt::WA_WState_ExplicitShowHide); }

}  // namespace

MovingUnit::MovingUnit(std::span<QWidget* const> parts) : QWidget(&sharedParent(parts))
{
    QWidget& parent = *parentWidget();
    // The parts in their stacking order, lowest first.
    for (QObject* child : parent.children())
        if (std::find(parts.begin(), parts.end(), child) != parts.end()) parts_.push_back(static_cast<QWidget*>(child));
    QRect box;
    for (QWidget* part : parts_) box |= part->geometry();
    setGeometry(box);
    // Must come while the parts are still siblings of the unit, as stacking works only among
    // siblings.
    stackUnder(parts_.front());
    for (QWidget* part : parts_) {
        // Place and hidden state are read first, because setParent() moves a widget to (0, 0) and
        // hides it.
        const QPoint at = part->pos() - box.topLeft();
        const bool hidden = explicitlyHidden(*part);
        part->setParent(this);
        part->move(at);
        part->setVisible(!hidden);
        part->installEventFilter(this);
    }
    show();
}

bool MovingUnit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) fitParts();
    return QWidget::eventFilter(watched, event);
}

void MovingUnit::fitParts()
{
    QRect box;
    for (QWidget* part : parts_) box |= part->geometry();
    // Measured from the unit's own origin, so a gap at the left or top stays: a part at x 50, 30
    // wide, has right() 79 and needs width 80.
    const QSize fit(box.right() + 1, box.bottom() + 1);
    if (fit != size()) resize(fit);
}

}  // namespace velisca::ui
