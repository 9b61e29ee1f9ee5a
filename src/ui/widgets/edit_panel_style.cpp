// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/edit_panel_style.hpp"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFrame>

namespace velisca::ui {

// Covers the same fields that Look's equality compares, so looks that compare equal hash alike.
size_t qHash(const EditPanelStyle::Look& look, size_t seed) noexcept
{
    return qHashMulti(seed, look.size.width(), look.size.height(), look.state, look.lineWidth, look.midLineWidth,
                      look.features, look.palette, look.direction, look.ratio);
}

EditPanelStyle& EditPanelStyle::shared()
{
    // The application owns the style and deletes it; the guarded pointer then turns null instead
    // of dangling, and a later call would make a new one.
    static QPointer<EditPanelStyle> style;
    if (!style) {
        style = new EditPanelStyle;
        style->setParent(qApp);
    }
    return *style;
}

void EditPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Only an unscaled, unrotated panel can be copied pixel for pixel; any other drawing goes
    // straight to the base style, as does an empty rectangle, which would give a null pixmap.
    if (element != PE_PanelLineEdit || !frame || painter->transform().type() > QTransform::TxTranslate ||
        option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    // The key holds the size but not the position, so boxes of one look share a panel wherever
    // they stand.
    const Look look{option->rect.size(),  int(option->state),         frame->lineWidth,       frame->midLineWidth,
                    int(frame->features), option->palette.cacheKey(), int(option->direction), ratio};
    auto found = panels_.constFind(look);
    if (found == panels_.constEnd()) {
        // Sized in device pixels: a 100 by 20 box at ratio 1.5 gets a 150 by 30 pixmap, still
        // drawn as 100 by 20.
        QPixmap panel(option->rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        // What the frame leaves unpainted, such as its rounded corners, must let the surroundings
        // show through.
        panel.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTo(0, 0);
        QPainter onPanel(&panel);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPanel, widget);
        onPanel.end();
        found = panels_.insert(look, panel);
    }
    painter->drawPixmap(option->rect.topLeft(), *found);
}

}  // namespace velisca::ui
