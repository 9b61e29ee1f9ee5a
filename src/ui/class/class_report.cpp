// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/class/class_report.hpp"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <cstring>
#include <iostream>

#include "record/class_best_plans.hpp"
#include "record/class_replay.hpp"
#include "ui/class/class_chart.hpp"
#include "ui/class/class_table_model.hpp"
#include "ui/debrief/report_page.hpp"
#include "ui/files/saving.hpp"

namespace velisca::ui {

namespace {

// The share of the page's width of each column, in the table's order.
constexpr std::array<double, ClassTableModel::columns> columnShares = {0.04,  0.13, 0.10, 0.065, 0.08,
                                                                       0.075, 0.09, 0.09, 0.065, 0.265};

// Decides alignment only, since every cell wraps whatever its column. A new column of words has to
// be named here, or draw sets it against the right edge like a figure.
bool isWords(std::size_t column)
{
    return column == ClassTableModel::file || column == ClassTableModel::lezione ||
           column == ClassTableModel::segnalazioni;
}

// The title comes first, then the length in days of the scenario that was settled on, then
// "nessuna". The first count takes in files that tell no game, so 25 files with 22 ranked read "25
// partite, 22 in classifica".
QString lessonLine(const std::vector<record::GameFacts>& games, const record::ClassRanking& ranking)
{
    QString lesson = QString::fromStdString(ranking.lessonTitle);
    if (lesson.isEmpty() && ranking.lesson)
        lesson = QStringLiteral("lo scenario di %1 giorni che la maggior parte delle partite ha confermato")
                     .arg(QString::fromStdString((*ranking.lesson)[std::size_t(ScenarioKey::durata)]));
    const auto ranked = std::count_if(ranking.rows.begin(), ranking.rows.end(),
                                      [](const record::ClassRow& r) { return r.standing == record::Standing::ranked; });
    return QStringLiteral("Lezione: %1 · %2 partite, %3 in classifica")
        .arg(lesson.isEmpty() ? QStringLiteral("nessuna") : lesson, QString::number(games.size()),
             QString::number(ranked));
}

using Cells = std::array<QString, ClassTableModel::columns>;

// The class table, a row of cells at a time, going on over as many pages as it takes; the
// words wrap within their columns, the figures stand right-aligned.
class ClassTablePages {
public:
    // The headings are kept because they are drawn again at the top of each page that row starts.
    explicit ClassTablePages(ReportPage& page) : page_(page)
    {
        for (int c = 0; c < ClassTableModel::columns; ++c) headings_[std::size_t(c)] = ClassTableModel::heading(c);
    }

    void headings()
    {
        // The font goes on before height is called, because the painter measures text in its
        // current font.
        page_.painter().setFont(page_.font(7.5, true));
        draw(headings_, height(headings_));
        QPainter& painter = page_.painter();
        // Saved and restored so that the grey pen of the rule does not colour the text drawn next.
        painter.save();
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.5));
        painter.drawLine(QPointF(0, page_.top()), QPointF(page_.width(), page_.top()));
        painter.restore();
        page_.skip(2);
    }

    // Keeps a row whole: with 20 of room left, a row 33 high goes to a new page under fresh
    // headings. False means that no new page could be had, and the caller then gives up the
    // report.
    bool row(const Cells& cells, bool apart)
    {
        page_.painter().setFont(page_.font(7.5));
        const double h = height(cells);
        if (page_.room() < h) {
            if (!page_.newPage(true)) return false;
            headings();
            // headings left the bold font on the painter. The height measured above was for the
            // plain one, so it still holds once that is back.
            page_.painter().setFont(page_.font(7.5));
        }
        page_.painter().setPen(apart ? QColor(0x55, 0x55, 0x55) : QColor(Qt::black));
        draw(cells, h);
        page_.painter().setPen(Qt::black);
        return true;
    }

private:
    // The shares add up to 1, so the ten columns fill the page exactly: on a width of 800 the
    // place gets 32 and the flags 212.
    double width(std::size_t c) const { return columnShares[c] * page_.width(); }

    // The tallest wrapped cell sets the height of the row, and 11 is the least, even for empty
    // cells. Cells needing 9, 9 and 27 give 29. The width less 4 must stay the same as in draw, or
    // the text would wrap at other points than those measured.
    double height(const Cells& cells)
    {
        double h = 11;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const QRectF need = page_.painter().boundingRect(QRectF(0, 0, width(c) - 4, 1000),
                                                             Qt::TextWordWrap | Qt::AlignLeft, cells[c]);
            h = std::max(h, need.height() + 2);
        }
        return h;
    }

    void draw(const Cells& cells, double h)
    {
        double x = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            page_.painter().drawText(QRectF(x, page_.top() + 1, width(c) - 4, h),
                                     Qt::TextWordWrap | (isWords(c) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop,
                                     cells[c]);
            x += width(c);
        }
        // The page moves down once, after the last cell, because all the cells of a row hang from
        // the same top.
        page_.skip(h);
    }

    ReportPage& page_;
    Cells headings_;
};

}  // namespace

std::optional<QString> writeClassReport(const QString& path, const std::vector<record::GameFacts>& games,
                                        const record::ClassRanking& ranking, const QString& where)
{
    // The report builds a table and a chart of its own, so it needs no window, and its cells have
    // the same texts as the window's.
    ClassTableModel table;
    table.showClass(games, ranking);
    ClassChart chart;
    chart.show(games, ranking);

    return saveWhole(path, [&](QIODevice& file) {
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("Velisca - Resoconto di classe"));
        pdf.setCreator(QStringLiteral("Velisca"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF(12, 10, 12, 10), QPageLayout::Millimeter);
        pdf.setResolution(300);
        // Declared after the writer and so destroyed before it: a return half-way still finds the
        // PDF alive when the painter goes.
        QPainter painter;
        ReportPage page;
        if (!page.begin(pdf, painter)) return false;

        page.heading(QStringLiteral("Velisca - Resoconto di classe"), 15);
        page.paragraph(lessonLine(games, ranking));
        page.paragraph(
            QStringLiteral("%1 · creato il %2")
                .arg(where, QLocale(QLocale::Italian).toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
        page.skip(6);
        // The chart takes 55% of the room left under the lines of text. With 500 left it gets 275,
        // and after the gap of 10 the table starts with 215 on this page.
        const QRectF chartArea(0, page.top(), page.width(), page.room() * 0.55);
        chart.paint(painter, chartArea, QSizeF(chartArea.width(), chartArea.height()) * 1.6);
        page.skip(chartArea.height() + 10);

        ClassTablePages rows(page);
        rows.headings();
        for (int r = 0; r < table.rowCount(); ++r) {
            Cells cells;
            for (int c = 0; c < ClassTableModel::columns; ++c) cells[std::size_t(c)] = table.text(r, c);
            // Row r of the table is row r of the ranking, as showClass makes one line of cells for
            // each ranked or unranked row in turn.
            if (!rows.row(cells, ranking.rows[std::size_t(r)].standing != record::Standing::ranked)) return false;
        }
        // Ended here and not left to the destructor, which would drop the result: a PDF that
        // cannot be finished then counts as a failure.
        return painter.end();
    });
}

int writeClassReportOfFiles(int argc, char** argv)
{
    // The count is tested first, so that argv[1] and argv[2] are there to read. Four is the
    // program, the option, the report and one game.
    if (argc < 4 || std::strcmp(argv[1], "--class-report") != 0 || std::strlen(argv[2]) == 0) {
        std::cerr << "velisca: --class-report needs the report's file and the games of the class\n"
                     "usage: velisca --class-report OUT.pdf FILE...\n";
        return 2;
    }
    std::vector<std::string> files;
    for (int i = 3; i < argc; ++i) files.emplace_back(argv[i]);
    std::vector<record::GameFacts> games = record::replayClass(files);
    // The plans go in before the ranking and the printing, because a replayed game without one
    // would print "…" in its two best-plan cells.
    record::planClass(games);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString where = QStringLiteral("%1 partite date sulla riga di comando").arg(files.size());
    if (const std::optional<QString> reason = writeClassReport(path, games, record::rankClass(games), where)) {
        std::cerr << "velisca: cannot write " << argv[2] << ": " << reason->toStdString() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace velisca::ui
