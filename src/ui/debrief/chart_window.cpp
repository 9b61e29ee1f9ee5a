// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/chart_window.hpp"

#include <QCoreApplication>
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

#include "plan/best_plan_summary.hpp"
#include "ui/debrief/chart_legend.hpp"
#include "ui/debrief/chart_view.hpp"
#include "ui/files/saving.hpp"

namespace velisca::ui {

namespace {

// The size of a saved picture, in pixels for PNG and drawing units for SVG. saveImage hands the
// charts a third of the width and half the height, 600 by 500.
const QSize imageSize(1800, 1000);

}  // namespace

// The board is the parent, so it destroys this window with itself, while the Qt::Window flag keeps
// it a separate top-level window. The message boxes are only referenced and must outlive it.
ChartWindow::ChartWindow(MessageBoxes& boxes, QWidget& board) : QWidget(&board, Qt::Window), boxes_(boxes)
{
    setObjectName(QStringLiteral("Andamento"));
    setWindowTitle(QStringLiteral("Velisca - Andamento"));
    setAccessibleName(QStringLiteral("Andamento della partita"));
    resize(preferredSize);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (std::size_t i = 0; i < views_.size(); ++i) {
        views_[i] = new ChartView(charts_.charts()[i], this);
        views_[i]->setObjectName(RunCharts::objectName(i));
        views_[i]->setAccessibleName(RunCharts::spokenName(i));
        // A request from one view goes to the shared charts_, not just to the chart that was
        // clicked.
        connect(views_[i], &ChartView::wholeRunAsked, this, [this] { charts_.showWholeRun(); });
        // The chart and its legend on one white card.
        auto* card = new QWidget(this);
        card->setAutoFillBackground(true);
        QPalette white = card->palette();
        white.setColor(QPalette::Window, Qt::white);
        card->setPalette(white);
        auto* legend = new ChartLegend(*charts_.charts()[i], card);
        legend->setObjectName(RunCharts::objectName(i) + QStringLiteral("Legenda"));
        legend->setFont(legendFont());
        auto* stack = new QVBoxLayout(card);
        stack->setContentsMargins(0, 0, 0, 4);
        stack->setSpacing(0);
        // The stretch gives spare height to the chart, while the legend asks for the height its
        // names need at the card's width.
        stack->addWidget(views_[i], 1);
        stack->addWidget(legend);
        // Cards fill the grid row by row: with three columns, index 4 lands in row 1, column 1,
        // counting from 0.
        grid->addWidget(card, int(i / RunCharts::columns), int(i % RunCharts::columns));
    }

    auto* hint = new QLabel(QStringLiteral("Rotella: ingrandisce i giorni · trascinamento: ingrandisce un periodo · "
                                           "frecce: scorre · clic destro o Home: tutta la partita"),
                            this);
    hint->setObjectName(QStringLiteral("suggerimentoGrafici"));
    hint->setWordWrap(true);
    auto* save =
        new QPushButton(QIcon::fromTheme(QStringLiteral("document-save-as")), QStringLiteral("&Salva immagine…"), this);
    save->setObjectName(QStringLiteral("salvaImmagine"));
    save->setAccessibleName(QStringLiteral("Salva immagine dei grafici"));
    connect(save, &QPushButton::clicked, this, &ChartWindow::saveImageAsked);

    // The search for the best plans says it is under way, or why it found none.
    planStatus_ = new QLabel(this);
    planStatus_->setObjectName(QStringLiteral("statoMeglioPossibile"));
    planStatus_->setWordWrap(true);
    // Stays hidden until showPlans brings a status that is not empty.
    planStatus_->hide();
    planButton_ = new QPushButton(QStringLiteral("Calcola il &meglio possibile"), this);
    planButton_->setObjectName(QStringLiteral("calcolaMeglioPossibile"));
    planButton_->setToolTip(
        QStringLiteral("Il profitto massimo che un giocatore poteva fare sulla domanda dei giorni "
                       "giocati, sapendola in anticipo"));
    connect(planButton_, &QPushButton::clicked, this, &ChartWindow::bestPlanAsked);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(planStatus_);
    bottom->addWidget(planButton_);
    bottom->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);
}

// The charts must catch up first, because the button depends on the days they then hold.
// plansShown_ is left as it was, so the button stays off until showPlans reports that the plans
// are gone.
void ChartWindow::follow(const DayBook& player, const DayBook* advisor)
{
    charts_.follow(player, advisor);
    planButton_->setEnabled(!plansShown_ && charts_.days() > 0);
    // The charts lay themselves out and tell their views what changed in posted events, one
    // round after another; settle them now, so that the window is drawn once for the catch-up.
    for (ChartView* view : views_) {
        // Delivers the chart's pending layout first and then the calls queued on its scene,
        // including any that the layout raised. The other way round, those would wait for the
        // event loop and cause another drawing.
        QCoreApplication::sendPostedEvents(view->chart(), QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(view->scene(), QEvent::MetaCall);
    }
}

// A null plans takes the best lines away. When plans is given, both its runs must be set, since
// both are read here, and the book pointers handed on belong to it.
void ChartWindow::showPlans(const plan::BestPlanRun* plans, const QString& status)
{
    const DayBook* best = plans ? &plans->best->book() : nullptr;
    // When both plans earn the same profit the second book is left out, so the charts get only the
    // best one.
    const DayBook* withoutLosses =
        plans && plans->withoutLosses->profit() != plans->best->profit() ? &plans->withoutLosses->book() : nullptr;
    charts_.showPlans(best, withoutLosses);
    planStatus_->setText(status);
    planStatus_->setVisible(!status.isEmpty());
    // Asked for again only once the days have moved on from the plans shown or searched for.
    plansShown_ = plans != nullptr || !status.isEmpty();
    // A search under way or failed comes with null plans but a status text, which keeps the button
    // off. Only null plans with an empty status, as after BestPlanner::forget, turn it on again,
    // and then only if at least one day is charted.
    planButton_->setEnabled(!plansShown_ && charts_.days() > 0);
    for (ChartView* view : views_) QCoreApplication::sendPostedEvents(view->chart(), QEvent::LayoutRequest);
}

// Nine tenths of the window's own type, so 10 points become 9. The legends on screen and those in
// saved pictures both take their font from here.
QFont ChartWindow::legendFont() const
{
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    return small;
}

// Qt sends UpdateRequest when the window's changed parts are to be repainted. The time spent on
// each is added to paintNanoseconds_, a running total over repaints; other events pass through
// untimed.
bool ChartWindow::event(QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest) return QWidget::event(event);
    QElapsedTimer painting;
    painting.start();
    const bool handled = QWidget::event(event);
    paintNanoseconds_ += painting.nsecsElapsed();
    return handled;
}

// Returns nothing on success, else the reason. The suffix alone picks the format, whatever its
// case: andamento.SVG is written as SVG, and a name with any other suffix or none gets PNG data.
std::optional<QString> ChartWindow::saveImage(const QString& path)
{
    const bool svg = QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    const auto result = saveWhole(path, [&](QIODevice& file) {
        if (svg) {
            QSvgGenerator generator;
            generator.setOutputDevice(&file);
            generator.setSize(imageSize);
            // The view box equals the size, so one painter unit is one SVG unit and the same
            // layout numbers serve both formats.
            generator.setViewBox(QRect(QPoint(0, 0), imageSize));
            generator.setTitle(windowTitle());
            QPainter painter(&generator);
            charts_.paint(painter, QRectF(QPointF(0, 0), QSizeF(imageSize)),
                          QSizeF(imageSize.width() / 3.0, imageSize.height() / 2.0), legendFont());
            // The generator writes out its document when painting ends, so this has to happen
            // while the file is still open.
            painter.end();
            return true;  // a failed write shows when the file is committed
        }
        QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        // The legends' type measured as the screen measures the charts' own.
        image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        // Qt wants dots per metre: 96 dots per inch over 0.0254 gives 3780. It is set before the
        // painter opens, so that type sized in points comes out as large in pixels as in the
        // window.
        image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        charts_.paint(painter, QRectF(QPointF(0, 0), QSizeF(imageSize)),
                      QSizeF(imageSize.width() / 3.0, imageSize.height() / 2.0), legendFont());
        // The painter must let go of the image before it is encoded.
        painter.end();
        // A false here tells saveWhole that the picture could not be written.
        return image.save(&file, "PNG");
    });
    return result;
}

void ChartWindow::saveImageAsked()
{
    const QString path = askSavePath(this, QStringLiteral("Salva i grafici"), QStringLiteral("andamento.png"),
                                     QStringLiteral("Immagine PNG (*.png);;Immagine SVG (*.svg)"), QStringLiteral("png"));
    // An empty path means there is nowhere to save, so nothing is written and no box appears.
    if (!path.isEmpty()) saveImageTo(path);
}

// Returns true when the picture was saved. The optional holds a reason only on failure, hence the
// negation, and the box has been shown by the time false is returned.
bool ChartWindow::saveImageTo(const QString& path)
{
    const std::optional<QString> reason = saveImage(path);
    if (reason) showSaveFailure(boxes_, this, path, *reason);
    return !reason;
}

}  // namespace velisca::ui
