// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/day_log_window.hpp"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/run_summary.hpp"
#include "ui/app/message_boxes.hpp"
#include "ui/debrief/summary_figures.hpp"

namespace velisca::ui {

namespace {

// A heading on two lines, broken where its explanation begins, "Vantaggio del consigliere" over
// "(consigliere − giocatore)"; a heading without one stays on its line.
QString onTwoLines(QString heading, const QString& before)
{
    // indexOf() gives -1 when there is no explanation, and the heading is then left alone. The
    // line end replaces the space that begins the searched text, so no blank is left at the break.
    const qsizetype at = heading.indexOf(before);
    if (at > 0) heading[at] = QLatin1Char('\n');
    return heading;
}

}  // namespace

// Builds the widgets once and leaves the table without a book: the days come with the first
// follow(). The order matters in places, since the headings are measured on a table that already
// has its model, and sorting is turned on last.
DayLogWindow::DayLogWindow(MessageBoxes& boxes, QWidget& board)
    : QWidget(&board, Qt::Window), boxes_(boxes), model_(this)
{
    setObjectName(QStringLiteral("Registro"));
    setWindowTitle(QStringLiteral("Velisca - Registro"));
    setAccessibleName(QStringLiteral("Registro delle giornate"));
    resize(preferredSize);

    auto* whose = new QLabel(QStringLiteral("Giornate di:"), this);
    playerButton_ = new QRadioButton(QStringLiteral("&Giocatore"), this);
    playerButton_->setObjectName(QStringLiteral("registroGiocatore"));
    advisorButton_ = new QRadioButton(QStringLiteral("&Consigliere"), this);
    advisorButton_->setObjectName(QStringLiteral("registroConsigliere"));
    // Checked before the signal is connected, so the window opens on the player's days without a
    // call to showAdvisor().
    playerButton_->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(playerButton_);
    group->addButton(advisorButton_);
    // The two buttons exclude each other, so this one's toggled signal reports a change in either
    // direction.
    connect(advisorButton_, &QRadioButton::toggled, this, [this](bool on) { showAdvisor(on); });
    auto* choice = new QHBoxLayout;
    choice->addWidget(whose);
    choice->addWidget(playerButton_);
    choice->addWidget(advisorButton_);
    choice->addStretch(1);
    planStatus_ = new QLabel(this);
    planStatus_->setObjectName(QStringLiteral("statoMeglioPossibile"));
    planStatus_->hide();
    choice->addWidget(planStatus_);

    summary_ = new QTableWidget(0, 0, this);
    summary_->setObjectName(QStringLiteral("resoconto"));
    summary_->setAccessibleName(QStringLiteral("Resoconto: giocatore e consigliere"));
    summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summary_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    summary_->setFocusPolicy(Qt::TabFocus);
    // One row a figure, one column a run: another run is one more column.
    summary_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    summary_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    summary_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Maximum keeps the summary from growing past its contents; the splitter gives the rest to the
    // days.
    summary_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("tabellaGiornate"));
    table_->setAccessibleName(QStringLiteral("Giornate della partita"));
    table_->setModel(&model_);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    // Uniform rows and columns: the view never measures the book's texts.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setDefaultSectionSize(78);
    // Needs the model for the headings and the default section size as the least width, so it
    // comes after both.
    fitHeadings();
    // Turning sorting on sorts at once by the column the indicator is on. With -1 there is none,
    // and the days stay in the book's order.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    // Further clicks on a heading can then clear the sort: the model gets column -1 and goes back
    // to the book's order.
    table_->horizontalHeader()->setSortIndicatorClearable(true);

    auto* copy = new QAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("&Copia"), table_);
    copy->setObjectName(QStringLiteral("azioneCopia"));
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works just while the table or a child of it has the focus, so it does not take
    // the copy key from the summary.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &DayLogWindow::copySelection);
    table_->addAction(copy);
    // The table's own actions make up its context menu, so an action added to it appears there
    // too.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* layout = new QVBoxLayout(this);
    // The summary beside the days, the days taking the room the summary leaves.
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("divisioneRegistro"));
    // Neither side can be dragged down to nothing.
    split->setChildrenCollapsible(false);
    split->addWidget(summary_);
    split->addWidget(table_);
    split->setStretchFactor(1, 1);
    layout->addLayout(choice);
    layout->addWidget(split, 1);
}

// Only the addresses are kept, and showAdvisor() and showPlans() read the books again later, so
// both must outlive their use here. A book at another address resets the table; the same one just
// has its new days added, which keeps the selection and the scroll position.
void DayLogWindow::follow(const DayBook& player, const DayBook* advisor)
{
    const bool booksChanged = player_ != &player || advisor_ != advisor;
    player_ = &player;
    advisor_ = advisor;
    // With the advisor chosen and no twin yet this is null, and the model shows an empty table.
    const DayBook* shown = showsAdvisor() ? advisor_ : player_;
    if (booksChanged || model_.book() != shown)
        model_.showBook(shown);
    else
        model_.follow();
    showSummary();
}

// The plans are kept by address and read again at each follow(), so they must stay valid until
// another call replaces them. Before the first follow() the status is shown but the summary waits,
// having no player's book.
void DayLogWindow::showPlans(const plan::BestPlanRun* plans, const QString& status)
{
    plans_ = plans;
    planStatus_->setText(status);
    planStatus_->setVisible(!status.isEmpty());
    showSummary();
}

bool DayLogWindow::showsAdvisor() const { return advisorButton_->isChecked(); }

// Serves both the buttons and callers in code. From code, setting the button comes back here
// through its toggled signal; that inner call finds the button already right, so it goes no
// deeper.
void DayLogWindow::showAdvisor(bool advisor)
{
    // The player's button is checked rather than the advisor's unchecked, because Qt ignores
    // unchecking the checked button of an exclusive group.
    if (advisorButton_->isChecked() != advisor) (advisor ? advisorButton_ : playerButton_)->setChecked(true);
    // Before the first follow() just the button changes; follow() then picks the book from it.
    if (player_) model_.showBook(advisor ? advisor_ : player_);
}

// Each column as wide as its heading's longer line, so that no heading is cut; the rows' texts
// are never measured.
void DayLogWindow::fitHeadings()
{
    QHeaderView& header = *table_->horizontalHeader();
    const QFontMetrics metrics(header.font());
    // Room for the sort arrow is kept in each column, so sorting by a column does not cut its
    // heading.
    const int indicator = header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header);
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int c = 0; c < model_.columnCount(); ++c) {
        // "Merce in viaggio" over "Negozio 1" is measured as two lines, and the longer sets the
        // width, though never below the default section size.
        int widest = 0;
        for (const QString& line :
             model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        header.resizeSection(c, std::max(header.defaultSectionSize(), widest + indicator + margins + 8));
    }
}

// Makes the figures anew from the books and the plans, then changes only the cells whose text
// differs. It runs at each follow(), so untouched cells cost a comparison and no repaint.
void DayLogWindow::showSummary()
{
    if (!player_) return;
    const SummaryTable table = summaryTable(summarize(*player_, advisor_), plans_);
    const int rows = int(table.labels.size());
    const int columns = int(table.columns.size());
    // Another count of rows or columns, as when plans appear, drops the old items and lets the
    // loop below make new ones. Row labels are written only here, so labels that change while the
    // counts stay the same would not show.
    if (summary_->columnCount() != columns || summary_->rowCount() != rows) {
        summary_->clear();
        summary_->setRowCount(rows);
        summary_->setColumnCount(columns);
        QStringList labels;
        for (const QString& label : table.labels) labels << label;
        summary_->setVerticalHeaderLabels(labels);
        // Room for the two lines that onTwoLines() makes.
        summary_->horizontalHeader()->setFixedHeight(summary_->fontMetrics().height() * 2 + 10);
    }
    for (int c = 0; c < columns; ++c) {
        const SummaryColumn& run = table.columns[std::size_t(c)];
        const QString heading = onTwoLines(run.heading, QStringLiteral(" ("));
        // The table owns its header items and deletes the one replaced.
        if (!summary_->horizontalHeaderItem(c) || summary_->horizontalHeaderItem(c)->text() != heading)
            summary_->setHorizontalHeaderItem(c, new QTableWidgetItem(heading));
        for (int r = 0; r < rows; ++r) {
            QTableWidgetItem* item = summary_->item(r, c);
            // A cell has no item until its first visit after a change of shape; setItem() hands
            // the new one to the table.
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                summary_->setItem(r, c, item);
            }
            const QString& value = run.values[std::size_t(r)];
            if (item->text() != value) item->setText(value);
        }
    }
    // Every figure in sight, with no scrolling sideways.
    summary_->resizeColumnsToContents();
    // The row labels, the columns and the frame on both sides, with two pixels to spare. It
    // follows the resizing above because it reads the columns' new total length.
    summary_->setMinimumWidth(summary_->verticalHeader()->sizeHint().width() + summary_->horizontalHeader()->length() +
                              2 * summary_->frameWidth() + 2);
}

void DayLogWindow::copySelection()
{
    // Counted from the selection's ranges, since selectedIndexes() would first build an index for
    // each cell, the very cost the limit avoids. Ten columns over 50,000 days make 500,000 cells
    // and pass; one more day is refused. The product is taken in qsizetype so that it does not
    // overflow an int.
    qsizetype cellCount = 0;
    for (const QItemSelectionRange& range : table_->selectionModel()->selection())
        cellCount += qsizetype(range.width()) * range.height();
    if (cellCount > mostCellsCopied) {
        boxes_.show(this, MessageBoxes::Kind::information, QString::fromLatin1(boxCaption),
                    QStringLiteral("La selezione di %L1 celle è troppo grande per gli appunti: "
                                   "per tutte le giornate usa \"Esporta giornate (CSV)…\".")
                        .arg(cellCount));
        return;
    }
    const QModelIndexList cells = table_->selectionModel()->selectedIndexes();
    // With nothing selected the clipboard keeps what it had.
    if (cells.isEmpty()) return;
    QApplication::clipboard()->setText(model_.asTabSeparatedText(cells));
}

}  // namespace velisca::ui
