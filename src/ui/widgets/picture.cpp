// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/picture.hpp"

#include <QPainter>

namespace velisca::ui {

Picture::Picture(QWidget* parent, const QString& art)
    : QWidget(parent), renderer_(QStringLiteral(":/art/%1.svg").arg(art))
{
    renderer_.setAspectRatioMode(Qt::KeepAspectRatio);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintOnCanvas(painter);
}

void Picture::paintOnCanvas(QPainter& painter)
{
    if (!renderer_.isValid()) return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (drawn_.size() != pixels || drawn_.devicePixelRatio() != ratio) draw(pixels, ratio);
    painter.drawPixmap(0, 0, drawn_);
}

void Picture::draw(QSize pixels, qreal ratio)
{
    drawn_ = QPixmap(pixels);
    drawn_.setDevicePixelRatio(ratio);
    drawn_.fill(Qt::transparent);
    QPainter painter(&drawn_);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF size = renderer_.defaultSize();
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF box((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    renderer_.render(&painter, box);
}

}  // namespace velisca::ui
