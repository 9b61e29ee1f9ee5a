// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/class/class_window.hpp"

#include <QChartView>
#include <QCloseEvent>
#include <QShowEvent>
#include <algorithm>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/app/message_boxes.hpp"
#include "ui/app/screen_placement.hpp"
#include "ui/class/class_report.hpp"
#include "ui/files/saving.hpp"

namespace velisca::ui {

// The folder, the planner and the model have this window as parent but are also its members. They
// are destroyed as members first and leave the parent's list, so the base class does not delete
// them again.
ClassWindow::ClassWindow(MessageBoxes& boxes, QWidget& board, std::function<void(const QString&)> openGame, int settleMs)
    : QWidget(&board, Qt::Window),
      boxes_(boxes),
      openGame_(std::move(openGame)),
      folder_(settleMs, this),
      planner_(this),
      model_(this)
{
    setObjectName(QStringLiteral("Classe"));
    setWindowTitle(QStringLiteral("Velisca - Classe"));
    setAccessibleName(QStringLiteral("Classe: le partite registrate di una cartella"));
    // As large as the table and the chart want, within a small screen (1024 × 768).
    QSize size(1100, 760);
    if (const QScreen* screen = board.screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("cartellaClasse"));
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    heading_->setWordWrap(true);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("statoClasse"));
    exportButton_ = new QPushButton(QStringLiteral("Esporta resoconto di classe (&PDF)…"), this);
    exportButton_->setObjectName(QStringLiteral("esportaResocontoClasse"));
    connect(exportButton_, &QPushButton::clicked, this, &ClassWindow::exportReportAsked);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("tabellaClasse"));
    table_->setAccessibleName(QStringLiteral("Classifica della classe"));
    table_->setModel(&model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cells stay on one line here, unlike in the report; what is cut off in the file, lesson and
    // flags columns can be read in the tooltips.
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // The last column holds the flags, which so take whatever width the others leave.
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setToolTip(QStringLiteral("Doppio clic: la partita rigiocata sul tabellone"));
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { openRow(index.row()); });

    chartView_ = new QChartView(chart_.chart(), this);
    chartView_->setObjectName(QStringLiteral("graficoClasse"));
    chartView_->setAccessibleName(
        QStringLiteral("Profitto cumulato della classe, del consigliere e del meglio possibile"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(220);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(table_);
    splitter->addWidget(chartView_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(state_, 1);
    bottom->addWidget(exportButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    // One shot per request: folderChanged starts it again when there is something new. Games and
    // plans both come in that way, so a burst of either costs one redrawing.
    refresh_.setSingleShot(true);
    connect(&refresh_, &QTimer::timeout, this, &ClassWindow::showClass);
    connect(&folder_, &ClassFolder::changed, this, &ClassWindow::folderChanged);
    connect(&planner_, &ClassPlanner::planned, this, &ClassWindow::folderChanged);
    // Last, because it writes to the labels, the table and the button made above. The window is
    // not visible yet, so no plan is searched for.
    showClass();
}

void ClassWindow::showEvent(QShowEvent* event)
{
    // Placed only the first time, so that a window closed and shown again stays where the user
    // moved it.
    if (!placed_) {
        placed_ = true;
        placeOnScreen(*this, *parentWidget());
    }
    QWidget::showEvent(event);
    // The plans of a window shown again: they were let go when it closed.
    if (!event->spontaneous()) folderChanged();
}

// The window shown again plans again what it needs.
void ClassWindow::closeEvent(QCloseEvent* event)
{
    // Only the plans stop: the folder is still watched while the window is closed, and its games
    // go on being replayed.
    planner_.forget();
    QWidget::closeEvent(event);
}

void ClassWindow::watch(const QString& folder)
{
    // The old plans go before showClass runs, which would otherwise hand them to attach again and
    // count their searches. The direct call puts the new folder in the heading at once, without
    // waiting for the timer.
    planner_.forget();
    folder_.watch(folder);
    showClass();
}

// Games that finish together (posted one after another) are shown together, once they are all in.
void ClassWindow::folderChanged()
{
    // A refresh already waiting is left alone. Starting it again at each change would put it off
    // for as long as games kept arriving.
    if (refresh_.isActive()) return;
    // Keeps refreshMs between two showings. Were it 500, a change 120 ms after the last one would
    // wait 380, and a change after 700 ms would wait 0, which still lets the events already queued
    // go first.
    refresh_.start(sinceShown_.isValid() && sinceShown_.elapsed() < refreshMs ? refreshMs - int(sinceShown_.elapsed())
                                                                              : 0);
}

// Takes the games through planner, ranking, chart and table in that order, then writes the labels
// from the result. It runs on the window's thread, from the timer or called directly.
void ClassWindow::showClass()
{
    // This showing covers whatever a waiting refresh was for.
    refresh_.stop();
    sinceShown_.start();
    // A copy: the plans are attached to it and not to the folder's own facts, so attach has to
    // give them again at each showing.
    std::vector<record::GameFacts> games = folder_.games();
    // A closed window searches for no plan.
    if (isVisible()) planner_.attach(games);
    record::ClassRanking ranking = record::rankClass(games);
    // The chart reads the games and the ranking before the next line moves them into the model.
    // From there on they are read through model_.
    chart_.show(games, ranking);
    model_.showClass(std::move(games), std::move(ranking));
    table_->resizeColumnsToContents();
    // A long lesson title or file name gives up its room to the flags, whole in its tooltip.
    for (const int column : {int(ClassTableModel::file), int(ClassTableModel::lezione)})
        table_->setColumnWidth(column, std::min(table_->columnWidth(column), 170));
    QString heading = folder_.folder().isEmpty()
                          ? QStringLiteral("Nessuna cartella")
                          : QStringLiteral("Cartella: %1").arg(QDir::toNativeSeparators(folder_.folder()));
    if (!model_.ranking().lessonTitle.empty())
        heading += QStringLiteral(" · Lezione: %1").arg(QString::fromStdString(model_.ranking().lessonTitle));
    heading_->setText(heading);
    QString state;
    // A folder that cannot be read shows its problem in place of the counts.
    if (!folder_.problem().isEmpty()) {
        state = folder_.problem();
    } else {
        const auto ranked =
            std::count_if(model_.ranking().rows.begin(), model_.ranking().rows.end(),
                          [](const record::ClassRow& r) { return r.standing == record::Standing::ranked; });
        // The rows include files that tell no game. A changed file that keeps its old row while it
        // settles is counted both here and among those arriving.
        state = QStringLiteral("%1 partite, %2 in classifica").arg(model_.rowCount()).arg(ranked);
        if (const int arriving = folder_.arriving(); arriving > 0)
            state += QStringLiteral(" · %1 in arrivo").arg(arriving);
        // Counts demands and not games: twenty games that share one demand read "1 domanda". Read
        // after attach, so that searches just started are in it.
        if (const int planning = planner_.planning(); planning > 0)
            state += QStringLiteral(" · calcolo del meglio possibile (%1 %2)")
                         .arg(planning)
                         .arg(planning == 1 ? QStringLiteral("domanda") : QStringLiteral("domande"));
    }
    state_->setText(state);
    exportButton_->setEnabled(model_.rowCount() > 0);
}

void ClassWindow::openRow(int row)
{
    // Checked first, because gameOnRow indexes without a check of its own.
    if (row < 0 || row >= model_.rowCount()) return;
    const record::GameFacts& game = model_.gameOnRow(row);
    // A file that tells no game has nothing to put on the board, so a double click on it does
    // nothing.
    if (!game.replayed()) return;
    openGame_(QFile::decodeName(QByteArray::fromStdString(game.file)));
}

std::optional<QString> ClassWindow::exportReport(const QString& path) const
{
    // Takes the games and the ranking from the model and not from the folder, so the report
    // matches the table on screen. A plan still being searched for is printed as "…".
    return writeClassReport(path, model_.games(), model_.ranking(),
                            QStringLiteral("Cartella %1").arg(QDir::toNativeSeparators(folder_.folder())));
}

void ClassWindow::exportReportAsked()
{
    const QString path = askSavePath(this, QStringLiteral("Esporta resoconto di classe"), QStringLiteral("classe.pdf"),
                                     QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf"));
    // An empty path means that no file was chosen, and nothing is written or said.
    if (path.isEmpty()) return;
    if (const std::optional<QString> reason = exportReport(path)) showSaveFailure(boxes_, this, path, *reason);
}

}  // namespace velisca::ui
