// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/picture.hpp"

#include <QPainter>

namespace velisca::ui {

// Shows an SVG picture from the resources through a pixmap kept between paints. A paint renders
// the art afresh only when the pixmap no longer fits the widget's size or screen scale, then
// copies it.
Picture::Picture(QWidget* parent, const QString& art)
    : QWidget(parent), renderer_(QStringLiteral(":/art/%1.svg").arg(art))
{
    renderer_.setAspectRatioMode(Qt::KeepAspectRatio);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Picture::paintEvent(QPaintEvent*)
{
    if (!renderer_.isValid()) return;
    const qreal ratio = devicePixelRatioF();
    if (drawn_.size() != size() * ratio || drawn_.devicePixelRatio() != ratio) {
        drawn_ = QPixmap(size() * ratio);
        drawn_.setDevicePixelRatio(ratio);
        drawn_.fill(Qt::transparent);
        QPainter art(&drawn_);
        art.setRenderHint(QPainter::Antialiasing);
        QSizeF fitted = renderer_.defaultSize();
        // A 100 by 50 art in a 60 by 60 box becomes 60 by 30, placed 15 down.
        fitted.scale(QSizeF(size()), Qt::KeepAspectRatio);
        renderer_.render(&art, QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
    }
    QPainter(this).drawPixmap(0, 0, drawn_);
}

}  // namespace velisca::ui
