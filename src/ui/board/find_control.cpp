// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/find_control.hpp"

#include <QWidget>

namespace velisca::ui {

namespace {

template <typename Visit>
QWidget* firstPart(const QWidget& parent, Visit visit)
{
    for (QObject* child : parent.children()) {
        auto* part = qobject_cast<QWidget*>(child);
        if (!part || part->isWindow()) continue;
        if (QWidget* found = visit(*part)) return found;
    }
    return nullptr;
}

}  // namespace

// The window's own controls first, then those inside its groups.
QWidget* findControl(const QWidget& window, const QString& name)
{
    if (QWidget* found = firstPart(window, [&](QWidget& w) { return w.objectName() == name ? &w : nullptr; }))
        return found;
    return firstPart(window, [&](QWidget& w) { return findControl(w, name); });
}

}  // namespace velisca::ui
