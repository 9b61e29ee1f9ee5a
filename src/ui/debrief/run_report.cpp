// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/run_report.hpp"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <array>

#include "advice/twin_run.hpp"
#include "model/run_summary.hpp"
#include "ui/debrief/run_charts.hpp"
#include "ui/files/saving.hpp"
#include "ui/debrief/summary_figures.hpp"

namespace velisca::ui {

namespace {

QString textOf(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

struct ScenarioFigure {
    const char* label;
    ScenarioKey key;
};

const std::array<ScenarioFigure, 12> scenarioFigures = {{
    {"Durata (giorni)", ScenarioKey::durata},
    {"Prezzo di vendita (€)", ScenarioKey::R_pezzo},
    {"Costo di un pezzo (€)", ScenarioKey::C_pezzo},
    {"Giorni dell'anno", ScenarioKey::anno},
    {"Vendite massime al giorno (pezzi)", ScenarioKey::venditemax},
    {"Tipo di vendite", ScenarioKey::TipoVendite},
    {"Costo d'ordine Magazzino A (€)", ScenarioKey::C_ordine_Ma},
    {"Costo d'ordine Magazzino B (€)", ScenarioKey::C_ordine_Mb},
    {"Tempo di viaggio Magazzino A (giorni)", ScenarioKey::Viaggio_Ma},
    {"Tempo di viaggio Magazzino B (giorni)", ScenarioKey::Viaggio_Mb},
    {"Scorta iniziale Magazzino A (pezzi)", ScenarioKey::Pos_Ma},
    {"Scorta iniziale Magazzino B (pezzi)", ScenarioKey::Pos_Mb},
}};

// The painter of a page measures in points; a font's points are the device's, which the
// painter's scale would count twice.
double fontScale = 1;

// The desktop's sans-serif face at a size in points: the report is read, not played.
QFont reportFont(double points)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points * fontScale);
    // Letters one by one, without ligatures: the report's words stay searchable as typed.
    font.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return font;
}

// Lays the page out from the top in points (1/72 inch); the painter's scale does the rest.
class Page {
public:
    Page(QPainter& painter, double width) : painter_(painter), width_(width) {}

    double top() const { return y_; }
    void skip(double points) { y_ += points; }

    void heading(const QString& text, double size)
    {
        QFont font = reportFont(size);
        font.setBold(true);
        painter_.setFont(font);
        y_ += lineHeight(font);
        painter_.drawText(QPointF(0, y_ - lineHeight(font) * 0.25), text);
    }

    // Rows of cells; the first column left-aligned, the others right-aligned in their widths.
    void table(const std::vector<QStringList>& rows, const std::vector<double>& widths, bool headerRow)
    {
        QFont font = reportFont(8);
        const double line = lineHeight(font) * 1.05;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            QFont f = font;
            f.setBold(headerRow && r == 0);
            painter_.setFont(f);
            double x = 0;
            for (qsizetype c = 0; c < rows[r].size() && std::size_t(c) < widths.size(); ++c) {
                const QRectF cell(x, y_, widths[std::size_t(c)] - 6, line);
                painter_.drawText(cell, (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, rows[r][c]);
                x += widths[std::size_t(c)];
            }
            if (headerRow && r == 0) {
                painter_.save();
                painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.5));
                painter_.drawLine(QPointF(0, y_ + line), QPointF(x, y_ + line));
                painter_.restore();
            }
            y_ += line;
        }
    }

    double width() const { return width_; }

private:
    double lineHeight(const QFont& font) const { return font.pointSizeF() / fontScale * 1.45; }

    QPainter& painter_;
    double width_;
    double y_ = 0;
};

}  // namespace

std::optional<QString> writeReport(const QString& path, const Game& game)
{
    const DayBook* advisor = game.twin ? &game.twin->book() : nullptr;
    RunCharts charts;
    charts.follow(game.book, advisor);
    const std::vector<SummaryFigure> figures = mainFigures(summarize(game.book, advisor));

    return saveWhole(path, [&](QIODevice& file) {
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("Velisca - Resoconto della partita"));
        pdf.setCreator(QStringLiteral("Velisca"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(14, 12, 14, 12), QPageLayout::Millimeter);
        pdf.setResolution(300);
        QPainter painter;
        if (!painter.begin(&pdf)) return false;
        // Points from here on.
        const double scale = pdf.resolution() / 72.0;
        painter.scale(scale, scale);
        fontScale = 1 / scale;
        const QRectF page(QPointF(0, 0), QSizeF(pdf.width() / scale, pdf.height() / scale));
        Page layout(painter, page.width());

        layout.heading(QStringLiteral("Velisca - Resoconto della partita"), 15);
        painter.setFont(reportFont(8));
        layout.skip(2);
        painter.drawText(
            QPointF(0, layout.top() + 8),
            QStringLiteral("Giorni giocati: %1 · creato il %2")
                .arg(QString::number(game.book.daysRecorded()),
                     QLocale(QLocale::Italian).toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
        layout.skip(16);

        layout.heading(QStringLiteral("Scenario"), 11);
        std::vector<QStringList> scenario;
        for (std::size_t i = 0; i < scenarioFigures.size(); i += 2) {
            QStringList row;
            for (std::size_t j = i; j < i + 2 && j < scenarioFigures.size(); ++j)
                row << QString::fromUtf8(scenarioFigures[j].label) << textOf(game.scenario.text(scenarioFigures[j].key));
            scenario.push_back(row);
        }
        const double half = page.width() / 2;
        layout.table(scenario, {half * 0.68, half * 0.32, half * 0.68, half * 0.32}, false);
        layout.skip(8);

        layout.heading(QStringLiteral("Risultati: giocatore e consigliere"), 11);
        std::vector<QStringList> results = {{QStringLiteral("Figura"), QStringLiteral("Giocatore"),
                                             QStringLiteral("Consigliere"), QStringLiteral("Differenza")}};
        for (const SummaryFigure& f : figures) results.push_back({f.label, f.player, f.advisor, f.difference});
        const double w = page.width();
        layout.table(results, {w * 0.40, w * 0.20, w * 0.20, w * 0.20}, true);
        layout.skip(10);

        layout.heading(QStringLiteral("Andamento"), 11);
        const QRectF chartsArea(0, layout.top(), page.width(), page.bottom() - layout.top());
        // Each chart laid out as on a screen, a little larger than its quarter of the page, then
        // scaled down to it.
        charts.paint(painter, chartsArea, QSizeF(chartsArea.width(), chartsArea.height()) * 0.9);
        return painter.end();
    });
}

}  // namespace velisca::ui
