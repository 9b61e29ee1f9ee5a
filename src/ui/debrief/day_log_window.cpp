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
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/run_summary.hpp"
#include "ui/app/message_boxes.hpp"
#include "ui/debrief/summary_figures.hpp"

namespace velisca::ui {

namespace {

// A heading on two lines, broken at the space nearest its middle.
QString onTwoLines(QString label)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < label.size(); ++i)
        if (label[i] == QLatin1Char(' ') && (best < 0 || qAbs(i - label.size() / 2) < qAbs(best - label.size() / 2)))
            best = i;
    if (best >= 0) label[best] = QLatin1Char('\n');
    return label;
}

const QStringList summaryRows = {QStringLiteral("Giocatore"), QStringLiteral("Consigliere"),
                                 QStringLiteral("Differenza")};

}  // namespace

DayLogWindow::DayLogWindow(MessageBoxes& boxes, QWidget& board)
    : QWidget(&board, Qt::Window), boxes_(boxes), model_(this)
{
    setObjectName(QStringLiteral("Registro"));
    setWindowTitle(QStringLiteral("Velisca - Registro"));
    setAccessibleName(QStringLiteral("Registro delle giornate"));
    resize(1180, 720);

    auto* whose = new QLabel(QStringLiteral("Giornate di:"), this);
    playerButton_ = new QRadioButton(QStringLiteral("&Giocatore"), this);
    playerButton_->setObjectName(QStringLiteral("registroGiocatore"));
    advisorButton_ = new QRadioButton(QStringLiteral("&Consigliere"), this);
    advisorButton_->setObjectName(QStringLiteral("registroConsigliere"));
    playerButton_->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(playerButton_);
    group->addButton(advisorButton_);
    connect(advisorButton_, &QRadioButton::toggled, this, [this](bool on) { showAdvisor(on); });
    auto* choice = new QHBoxLayout;
    choice->addWidget(whose);
    choice->addWidget(playerButton_);
    choice->addWidget(advisorButton_);
    choice->addStretch(1);

    summary_ = new QTableWidget(3, 0, this);
    summary_->setObjectName(QStringLiteral("resoconto"));
    summary_->setAccessibleName(QStringLiteral("Resoconto: giocatore e consigliere"));
    summary_->setVerticalHeaderLabels(summaryRows);
    summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summary_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    summary_->setFocusPolicy(Qt::TabFocus);
    summary_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    summary_->horizontalHeader()->setMinimumSectionSize(70);
    summary_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    summary_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summary_->setWordWrap(true);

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
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setSortIndicatorClearable(true);

    auto* copy = new QAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("&Copia"), table_);
    copy->setObjectName(QStringLiteral("azioneCopia"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &DayLogWindow::copySelection);
    table_->addAction(copy);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
}

void DayLogWindow::follow(const DayBook& player, const DayBook* advisor)
{
    const bool booksChanged = player_ != &player || advisor_ != advisor;
    player_ = &player;
    advisor_ = advisor;
    const DayBook* shown = showsAdvisor() ? advisor_ : player_;
    if (booksChanged || model_.book() != shown)
        model_.showBook(shown);
    else
        model_.follow();
    showSummary();
}

bool DayLogWindow::showsAdvisor() const { return advisorButton_->isChecked(); }

void DayLogWindow::showAdvisor(bool advisor)
{
    if (advisorButton_->isChecked() != advisor) (advisor ? advisorButton_ : playerButton_)->setChecked(true);
    if (player_) model_.showBook(advisor ? advisor_ : player_);
}

void DayLogWindow::showSummary()
{
    if (!player_) return;
    const std::vector<SummaryFigure> figures = mainFigures(summarize(*player_, advisor_));
    if (summary_->columnCount() != int(figures.size())) {
        summary_->setColumnCount(int(figures.size()));
        QStringList labels;
        for (const SummaryFigure& f : figures) labels << onTwoLines(f.label);
        summary_->setHorizontalHeaderLabels(labels);
        summary_->horizontalHeader()->setFixedHeight(summary_->fontMetrics().height() * 2 + 10);
        summary_->setFixedHeight(summary_->horizontalHeader()->height() +
                                 3 * summary_->verticalHeader()->defaultSectionSize() + 2 * summary_->frameWidth());
    }
    for (int c = 0; c < int(figures.size()); ++c) {
        const SummaryFigure& f = figures[std::size_t(c)];
        const std::array<const QString*, 3> values = {&f.player, &f.advisor, &f.difference};
        for (int r = 0; r < 3; ++r) {
            QTableWidgetItem* item = summary_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                summary_->setItem(r, c, item);
            }
            if (item->text() != *values[std::size_t(r)]) item->setText(*values[std::size_t(r)]);
        }
    }
}

void DayLogWindow::copySelection()
{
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
    if (cells.isEmpty()) return;
    QApplication::clipboard()->setText(model_.asTabSeparatedText(cells));
}

}  // namespace velisca::ui
