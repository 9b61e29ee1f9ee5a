/*
 * Draws an SVG from the application's resources, centred and as large as the widget allows, or
 * nothing if it did not load.
 */
#include "ui/picture.hpp"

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
    if (!renderer_.isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF size = renderer_.defaultSize();
    // An SVG of 100 by 50 in a widget of 200 by 200 becomes 200 by 100, drawn from y 50.
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF box((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    renderer_.render(&painter, box);
}

}  // namespace velisca::ui
