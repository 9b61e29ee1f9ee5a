// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/class/class_report.hpp"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <cstring>
#include <iostream>

#include "record/class_replay.hpp"
#include "ui/class/class_chart.hpp"
#include "ui/class/class_table_model.hpp"
#include "ui/files/saving.hpp"

namespace velisca::ui {

namespace {

// The desktop's sans-serif face at a size in points, letters one by one (without ligatures),
// so that the report's words stay searchable as typed.
QFont reportFont(double points, double scale, bool bold = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points / scale);
    font.setBold(bold);
    font.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return font;
}

// The share of the page's width of each column, in the table's order.
constexpr std::array<double, ClassTableModel::columns> columnShares = {0.045, 0.15, 0.11, 0.075,
                                                                       0.085, 0.08, 0.10, 0.355};

QString lessonLine(const std::vector<cli::GameFacts>& games, const cli::ClassRanking& ranking)
{
    QString lesson = QString::fromStdString(ranking.lessonTitle);
    if (lesson.isEmpty() && ranking.lesson)
        lesson = QStringLiteral("lo scenario di %1 giorni che la maggior parte delle partite ha confermato")
                     .arg(QString::fromStdString((*ranking.lesson)[std::size_t(ScenarioKey::durata)]));
    const auto ranked = std::count_if(ranking.rows.begin(), ranking.rows.end(),
                                      [](const cli::ClassRow& r) { return r.standing == cli::Standing::ranked; });
    return QStringLiteral("Lezione: %1 · %2 partite, %3 in classifica")
        .arg(lesson.isEmpty() ? QStringLiteral("nessuna") : lesson, QString::number(games.size()),
             QString::number(ranked));
}

}  // namespace

std::optional<QString> writeClassReport(const QString& path, const std::vector<cli::GameFacts>& games,
                                        const cli::ClassRanking& ranking, const QString& where)
{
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
        QPainter painter;
        if (!painter.begin(&pdf)) return false;
        const double scale = pdf.resolution() / 72.0;  // points from here on
        painter.scale(scale, scale);
        const QRectF page(QPointF(0, 0), QSizeF(pdf.width() / scale, pdf.height() / scale));
        double y = 0;

        painter.setFont(reportFont(15, scale, true));
        painter.drawText(QRectF(0, y, page.width(), 22), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Velisca - Resoconto di classe"));
        y += 24;
        painter.setFont(reportFont(8.5, scale));
        painter.drawText(QRectF(0, y, page.width(), 12), Qt::AlignLeft | Qt::AlignVCenter, lessonLine(games, ranking));
        y += 13;
        painter.drawText(
            QRectF(0, y, page.width(), 12), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("%1 · creato il %2")
                .arg(where, QLocale(QLocale::Italian).toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
        y += 18;

        const QRectF chartArea(0, y, page.width(), page.height() * 0.42);
        chart.paint(painter, chartArea, QSizeF(chartArea.width(), chartArea.height()) * 1.6);
        y = chartArea.bottom() + 10;

        // The table, going on over as many pages as it takes.
        std::array<double, ClassTableModel::columns> widths{};
        for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = columnShares[c] * page.width();
        const QFont plain = reportFont(7.5, scale);
        const QFont bold = reportFont(7.5, scale, true);
        const auto rowHeight = [&](const std::array<QString, ClassTableModel::columns>& cells) {
            double height = 11;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const QRectF need =
                    painter.boundingRect(QRectF(0, 0, widths[c] - 4, 1000), Qt::TextWordWrap | Qt::AlignLeft, cells[c]);
                height = std::max(height, need.height() + 2);
            }
            return height;
        };
        const auto drawRow = [&](const std::array<QString, ClassTableModel::columns>& cells, double height) {
            double x = 0;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const bool left =
                    c == ClassTableModel::file || c == ClassTableModel::lezione || c == ClassTableModel::segnalazioni;
                painter.drawText(QRectF(x, y + 1, widths[c] - 4, height),
                                 Qt::TextWordWrap | (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop, cells[c]);
                x += widths[c];
            }
            y += height;
        };
        std::array<QString, ClassTableModel::columns> headings;
        for (int c = 0; c < ClassTableModel::columns; ++c) headings[std::size_t(c)] = ClassTableModel::heading(c);
        const auto drawHeadings = [&] {
            painter.setFont(bold);
            drawRow(headings, rowHeight(headings));
            painter.save();
            painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.5));
            painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
            painter.restore();
            y += 2;
            painter.setFont(plain);
        };
        painter.setFont(bold);
        drawHeadings();
        for (int r = 0; r < table.rowCount(); ++r) {
            std::array<QString, ClassTableModel::columns> cells;
            for (int c = 0; c < ClassTableModel::columns; ++c) cells[std::size_t(c)] = table.text(r, c);
            const double height = rowHeight(cells);
            if (y + height > page.height()) {
                if (!pdf.newPage()) return false;
                y = 0;
                drawHeadings();
            }
            if (ranking.rows[std::size_t(r)].standing != cli::Standing::ranked)
                painter.setPen(QColor(0x55, 0x55, 0x55));
            drawRow(cells, height);
            painter.setPen(Qt::black);
        }
        return painter.end();
    });
}

int writeClassReportOfFiles(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[1], "--class-report") != 0 || std::strlen(argv[2]) == 0) {
        std::cerr << "velisca: --class-report needs the report's file and the games of the class\n"
                     "usage: velisca --class-report OUT.pdf FILE...\n";
        return 2;
    }
    std::vector<std::string> files;
    for (int i = 3; i < argc; ++i) files.emplace_back(argv[i]);
    const std::vector<cli::GameFacts> games = cli::replayClass(files);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString where = QStringLiteral("%1 partite date sulla riga di comando").arg(files.size());
    if (const std::optional<QString> reason = writeClassReport(path, games, cli::rankClass(games), where)) {
        std::cerr << "velisca: cannot write " << argv[2] << ": " << reason->toStdString() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace velisca::ui
