// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/chart_window.hpp"

#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QElapsedTimer>
#include <QChart>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>

#include "ui/debrief/chart_view.hpp"
#include "ui/files/saving.hpp"

namespace velisca::ui {

namespace {

const QSize imageSize(1600, 1100);

}  // namespace

ChartWindow::ChartWindow(MessageBoxes& boxes, QWidget& board) : QWidget(&board, Qt::Window), boxes_(boxes)
{
    setObjectName(QStringLiteral("Andamento"));
    setWindowTitle(QStringLiteral("Velisca - Andamento"));
    setAccessibleName(QStringLiteral("Andamento della partita"));
    resize(1180, 820);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    const std::array<const char*, 4> names = {"graficoScorte", "graficoProfitto", "graficoPersi", "graficoConti"};
    const std::array<const char*, 4> spoken = {"Grafico delle scorte", "Grafico del profitto",
                                               "Grafico dei pezzi persi", "Grafico di ricavi e costi"};
    for (std::size_t i = 0; i < views_.size(); ++i) {
        views_[i] = new ChartView(charts_.charts()[i], this);
        views_[i]->setObjectName(QString::fromLatin1(names[i]));
        views_[i]->setAccessibleName(QString::fromUtf8(spoken[i]));
        connect(views_[i], &ChartView::wholeRunAsked, this, [this] { charts_.showWholeRun(); });
        grid->addWidget(views_[i], int(i / 2), int(i % 2));
    }

    auto* hint = new QLabel(QStringLiteral("Rotella: ingrandisce i giorni · trascinamento: ingrandisce un periodo · "
                                           "frecce: scorre · clic destro o Home: tutta la partita"),
                            this);
    hint->setObjectName(QStringLiteral("suggerimentoGrafici"));
    auto* save =
        new QPushButton(QIcon::fromTheme(QStringLiteral("document-save-as")), QStringLiteral("&Salva immagine…"), this);
    save->setObjectName(QStringLiteral("salvaImmagine"));
    save->setAccessibleName(QStringLiteral("Salva immagine dei grafici"));
    connect(save, &QPushButton::clicked, this, &ChartWindow::saveImageAsked);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);
}

void ChartWindow::follow(const DayBook& player, const DayBook* advisor)
{
    charts_.follow(player, advisor);
    cacheStillParts();
    // The charts lay themselves out and tell their views what changed in posted events, one
    // round after another; settle them now, so that the window is drawn once for the catch-up.
    for (ChartView* view : views_) {
        QCoreApplication::sendPostedEvents(view->chart(), QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(view->scene(), QEvent::MetaCall);
    }
}

// The grid, the axes' labels and the legends change only when an axis widens; drawn once into
// pictures of their own, a catch-up repaints only the lines.
// A picture or a page gets them drawn as lines and texts.
void ChartWindow::cacheStillParts(bool cached)
{
    const QGraphicsItem::CacheMode mode = cached ? QGraphicsItem::DeviceCoordinateCache : QGraphicsItem::NoCache;
    for (ChartView* view : views_)
        for (QGraphicsItem* item : view->scene()->items())
            if (item->cacheMode() != mode &&
                (item->type() == QGraphicsLineItem::Type || item->type() == QGraphicsTextItem::Type ||
                 item->type() == QGraphicsSimpleTextItem::Type))
                item->setCacheMode(mode);
}

bool ChartWindow::event(QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest) return QWidget::event(event);
    QElapsedTimer painting;
    painting.start();
    const bool handled = QWidget::event(event);
    paintNanoseconds_ += painting.nsecsElapsed();
    return handled;
}

std::optional<QString> ChartWindow::saveImage(const QString& path)
{
    const bool svg = QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    cacheStillParts(false);
    const auto result = saveWhole(path, [&](QIODevice& file) {
        if (svg) {
            QSvgGenerator generator;
            generator.setOutputDevice(&file);
            generator.setSize(imageSize);
            generator.setViewBox(QRect(QPoint(0, 0), imageSize));
            generator.setTitle(windowTitle());
            QPainter painter(&generator);
            charts_.paint(painter, QRectF(QPointF(0, 0), QSizeF(imageSize)), QSizeF(imageSize) / 2);
            painter.end();
            return true;  // a failed write shows when the file is committed
        }
        QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        charts_.paint(painter, QRectF(QPointF(0, 0), QSizeF(imageSize)), QSizeF(imageSize) / 2);
        painter.end();
        return image.save(&file, "PNG");
    });
    cacheStillParts(true);
    return result;
}

void ChartWindow::saveImageAsked()
{
    const QString path = askSavePath(this, QStringLiteral("Salva i grafici"), QStringLiteral("andamento.png"),
                                     QStringLiteral("Immagine PNG (*.png);;Immagine SVG (*.svg)"), QStringLiteral("png"));
    if (!path.isEmpty()) saveImageTo(path);
}

bool ChartWindow::saveImageTo(const QString& path)
{
    const std::optional<QString> reason = saveImage(path);
    if (reason) showSaveFailure(boxes_, this, path, *reason);
    return !reason;
}

}  // namespace velisca::ui
