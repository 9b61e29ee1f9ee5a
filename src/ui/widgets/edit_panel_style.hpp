// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

namespace velisca::ui {

// The window's own style for the edit boxes, with one difference: the panel of a box (its fill
// and frame) is drawn once for each size, look and state and then copied. The boards' values
// change every day, and drawing the rounded frames of some forty boxes again each day cost
// more than everything else the day's repaint does.
class EditPanelStyle : public QProxyStyle {
public:
    // The one instance, kept until the application ends.
    static EditPanelStyle& shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    struct Look {
        QSize size;
        int state;
        int lineWidth;
        int midLineWidth;
        int features;
        qint64 palette;
        int direction;
        qreal ratio;
        bool operator==(const Look&) const = default;
    };
    friend size_t qHash(const Look& look, size_t seed) noexcept;

    mutable QHash<Look, QPixmap> panels_;
};

}  // namespace velisca::ui
