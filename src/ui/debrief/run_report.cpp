// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/run_report.hpp"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <map>

#include "advice/twin_run.hpp"
#include "model/game.hpp"
#include "model/run_summary.hpp"
#include "model/readings.hpp"
#include "plan/best_plan_summary.hpp"
#include "ui/debrief/report_page.hpp"
#include "ui/debrief/run_charts.hpp"
#include "ui/debrief/summary_figures.hpp"
#include "ui/files/saving.hpp"

namespace velisca::ui {

namespace {

// The byte count is passed along, so the text is read to its full length rather than up to a first
// null byte. The bytes are taken as UTF-8.
QString textOf(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A row with a single value: its printed label and the scenario entry to read for it. The label is
// UTF-8, so it has to go through fromUtf8 for the euro sign to come out right.
struct Labelled {
    const char* label;
    ScenarioKey key;
};

// The scenario as its window groups it: the general data, the warehouses, the shops, the advisor.
const std::array<Labelled, 6> generalData = {{
    {"Durata (giorni)", ScenarioKey::durata},
    {"Prezzo di vendita (€/pezzo)", ScenarioKey::R_pezzo},
    {"Costo di un pezzo (€/pezzo)", ScenarioKey::C_pezzo},
    {"Giorni dell'anno", ScenarioKey::anno},
    {"Vendite massime al giorno (pezzi)", ScenarioKey::venditemax},
    {"Tipo di vendite", ScenarioKey::TipoVendite},
}};

// A row with one value per node. The keys stand in the order of the columns under which
// scenarioSection prints them, A then B or shops 1 to 4; a key out of place would put a figure
// under the wrong node without any error.
struct PerNode {
    const char* label;
    std::vector<ScenarioKey> keys;
};

const std::array<PerNode, 4> warehouses = {{
    {"Costo d'ordine (€/viaggio)", {ScenarioKey::C_ordine_Ma, ScenarioKey::C_ordine_Mb}},
    {"Costo di mantenimento (quota del costo all'anno)", {ScenarioKey::C_scorte_Ma, ScenarioKey::C_scorte_Mb}},
    {"Tempo di viaggio dalla fabbrica (giorni)", {ScenarioKey::Viaggio_Ma, ScenarioKey::Viaggio_Mb}},
    {"Scorta iniziale (pezzi)", {ScenarioKey::Pos_Ma, ScenarioKey::Pos_Mb}},
}};

const std::array<PerNode, 6> shops = {{
    {"Tempo di viaggio da A (giorni)",
     {ScenarioKey::viaggio_N1_Ma, ScenarioKey::viaggio_N2_Ma, ScenarioKey::viaggio_N3_Ma, ScenarioKey::viaggio_N4_Ma}},
    {"Tempo di viaggio da B (giorni)",
     {ScenarioKey::viaggio_N1_Mb, ScenarioKey::viaggio_N2_Mb, ScenarioKey::viaggio_N3_Mb, ScenarioKey::viaggio_N4_Mb}},
    {"Costo d'ordine da A (€/viaggio)",
     {ScenarioKey::C_ordine_N1_Ma, ScenarioKey::C_ordine_N2_Ma, ScenarioKey::C_ordine_N3_Ma, ScenarioKey::C_ordine_N4_Ma}},
    {"Costo d'ordine da B (€/viaggio)",
     {ScenarioKey::C_ordine_N1_Mb, ScenarioKey::C_ordine_N2_Mb, ScenarioKey::C_ordine_N3_Mb, ScenarioKey::C_ordine_N4_Mb}},
    {"Costo di mantenimento (quota del costo all'anno)",
     {ScenarioKey::C_scorte_N1, ScenarioKey::C_scorte_N2, ScenarioKey::C_scorte_N3, ScenarioKey::C_scorte_N4}},
    {"Scorta iniziale (pezzi)", {ScenarioKey::Pos_N1, ScenarioKey::Pos_N2, ScenarioKey::Pos_N3, ScenarioKey::Pos_N4}},
}};

const std::array<Labelled, 3> advisorData = {{
    {"Scorta di sicurezza (pezzi)", ScenarioKey::ScortaSicurezza},
    {"Riduzione dell'ordine verso la fine", ScenarioKey::riduzione},
    {"Moltiplicatore del lotto", ScenarioKey::moltiplicatore},
}};

// The supply links in the order of the hints, in words.
QString linkName(const SupplyLink& link)
{
    // A link whose from is zero starts at the factory; otherwise from is the warehouse's letter,
    // so 'A' gives "Magazzino A".
    const QString from =
        link.from ? QStringLiteral("Magazzino %1").arg(QLatin1Char(link.from)) : QStringLiteral("Fabbrica");
    const std::string_view to = nodeWords(link.to);
    return QStringLiteral("%1 → %2").arg(from, QString::fromUtf8(to.data(), qsizetype(to.size())));
}

// Prints the scenario's values as the text the scenario holds, with no rounding, unlike the
// results, which go through reportFigure. Four tables follow one another down the page, each built
// as rows of strings from the arrays above.
void scenarioSection(ReportPage& page, const Scenario& scenario)
{
    const auto text = [&](ScenarioKey key) { return textOf(scenario.text(key)); };
    page.heading(QStringLiteral("Scenario"));
    page.heading(QStringLiteral("Dati generali"), 8.5);
    std::vector<QStringList> general;
    // Two label and value pairs share a row, so the six entries make three rows. The loop reads
    // entry i + 1 without a check: generalData must keep an even number of entries.
    for (std::size_t i = 0; i < generalData.size(); i += 2)
        general.push_back({QString::fromUtf8(generalData[i].label), text(generalData[i].key),
                           QString::fromUtf8(generalData[i + 1].label), text(generalData[i + 1].key)});
    // The widths are shares of the page, here adding up to 1. The tables that pass false are the
    // two with no row of column headings, this one and the advisor's.
    page.table(general, {0.36, 0.12, 0.40, 0.12}, false);
    page.skip(2);

    page.heading(QStringLiteral("Magazzini (forniti dalla fabbrica)"), 8.5);
    // The first row holds the column headings, with an empty cell above the labels. Each later row
    // needs as many cells: a label and one value for each key.
    std::vector<QStringList> stores = {{QString(), QStringLiteral("Magazzino A"), QStringLiteral("Magazzino B")}};
    for (const PerNode& row : warehouses) {
        QStringList cells{QString::fromUtf8(row.label)};
        for (ScenarioKey key : row.keys) cells << text(key);
        stores.push_back(cells);
    }
    page.table(stores, {0.52, 0.16, 0.16});
    page.skip(2);

    page.heading(QStringLiteral("Negozi (forniti dal magazzino scelto a ogni ordine)"), 8.5);
    std::vector<QStringList> shopRows = {{QString(), QStringLiteral("Negozio 1"), QStringLiteral("Negozio 2"),
                                          QStringLiteral("Negozio 3"), QStringLiteral("Negozio 4")}};
    for (const PerNode& row : shops) {
        QStringList cells{QString::fromUtf8(row.label)};
        for (ScenarioKey key : row.keys) cells << text(key);
        shopRows.push_back(cells);
    }
    page.table(shopRows, {0.44, 0.14, 0.14, 0.14, 0.14});
    page.skip(2);

    page.heading(QStringLiteral("Consigliere"), 8.5);
    std::vector<QStringList> advisor;
    for (const Labelled& row : advisorData) advisor.push_back({QString::fromUtf8(row.label), text(row.key)});
    page.table(advisor, {0.52, 0.16}, false);
    page.skip(5);
}

// Lays the summary out with one row per figure and one column per run. withPlans must agree with
// how the table was built, since the widths below are picked by column position.
void resultsSection(ReportPage& page, const SummaryTable& table, bool withPlans)
{
    page.heading(withPlans ? QStringLiteral("Risultati: giocatore, consigliere e il meglio possibile")
                           : QStringLiteral("Risultati: giocatore e consigliere"));
    QStringList header{QString()};
    // Beside the best plans the headings go on two lines each, broken where the eye expects.
    for (const SummaryColumn& column : table.columns) {
        // A copy, so the table keeps its headings whole. The break replaces a space and the length
        // stays the same: "X (Y)" becomes "X" over "(Y)", and "Il meglio X" breaks after "meglio".
        // A heading with neither stays on one line.
        QString heading = column.heading;
        if (withPlans)
            for (const QString& before : {QStringLiteral(" ("), QStringLiteral("Il meglio ")})
                if (const qsizetype at = heading.indexOf(before); at >= 0)
                    heading[at + (before.startsWith(QLatin1Char(' ')) ? 0 : before.size() - 1)] = QLatin1Char('\n');
        header << heading;
    }
    std::vector<QStringList> rows = {header};
    // labels sets the number of rows; decimals and the values of each column are read at the same
    // index, so they must be at least as long.
    for (std::size_t r = 0; r < table.labels.size(); ++r) {
        QStringList row{table.labels[r]};
        for (const SummaryColumn& column : table.columns) row << reportFigure(column.values[r], table.decimals[r]);
        rows.push_back(row);
    }
    // The figures' column, then the runs' columns sharing the rest of the page; beside the best
    // plans each as wide as its heading on two lines needs.
    const double label = withPlans ? 0.22 : 0.30;
    std::vector<double> weights;
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        weights.push_back(!withPlans ? 1.0 : c == 2 ? 2.4 : c == 3 ? 1.35 : c == 4 ? 1.55 : 1.0);
    // Dividing by the sum of the weights makes the columns fill exactly what the label leaves.
    // With plans and five columns the weights add up to 7.3, so the third gets 0.78 × 2.4 / 7.3,
    // about 0.26 of the page; without plans two columns get 0.35 each.
    double total = 0;
    for (double w : weights) total += w;
    std::vector<double> widths = {label};
    for (double w : weights) widths.push_back((1 - label) * w / total);
    page.table(rows, widths);
    page.skip(withPlans ? 3 : 5);
}

// Prints the player's figures by shop and then by supply link, looking each one up by a name put
// together from a prefix and the node or link.
void shopsSection(ReportPage& page, const std::map<std::string, QString, std::less<>>& figures)
{
    // A figure missing from the summary leaves its cell empty, so the table keeps its shape.
    const auto figure = [&](const std::string& name, int decimals) {
        const auto at = figures.find(name);
        return at == figures.end() ? QString() : reportFigure(at->second, decimals);
    };
    page.heading(QStringLiteral("Negozi del giocatore"));
    std::vector<QStringList> rows = {{QString(), QStringLiteral("Domanda (pezzi)"), QStringLiteral("Venduti (pezzi)"),
                                      QStringLiteral("Vendite mancate (pezzi)"),
                                      QStringLiteral("Livello di servizio (%)"), QStringLiteral("Scorta media (pezzi)")}};
    for (int k = 1; k <= 4; ++k) {
        // The suffix completes the summary's names: for shop 2, "domanda" becomes "domanda_N2".
        // These prefixes must match the names given by summaryLines, or the cells come out blank.
        const std::string n = "_N" + std::to_string(k);
        rows.push_back({QStringLiteral("Negozio %1").arg(k), figure("domanda" + n, 0), figure("venduti" + n, 0),
                        figure("persi" + n, 0), figure("livello_servizio" + n, 2), figure("scorta_media" + n, 2)});
    }
    page.table(rows, {0.16, 0.16, 0.16, 0.18, 0.18, 0.16});
    page.skip(5);

    page.heading(QStringLiteral("Ordini del giocatore per collegamento"));
    std::vector<QStringList> links = {{QString(), QStringLiteral("Ordini"), QStringLiteral("Lotto medio (pezzi)"),
                                       QStringLiteral("Lotto economico Qm (pezzi)")}};
    for (const SupplyLink& link : supplyLinks) {
        const std::string name(link.name);
        links.push_back({linkName(link), figure("ordini_" + name, 0), figure("quantita_media_" + name, 2),
                         figure("Qm_" + name, 0)});
    }
    page.table(links, {0.34, 0.16, 0.22, 0.26});
}

// Fills what is left of the current page with the grid of charts. The heading is set before room()
// and top() are read, so the cells are measured with it already in place.
void chartsSection(ReportPage& page, RunCharts& charts)
{
    page.heading(QStringLiteral("Andamento della partita"));
    // Division rounded up, so a last row only partly filled still gets its space: six charts in
    // threes give (6 + 3 - 1) / 3 = 2 rows.
    const std::size_t rows = (RunCharts::chartCount + RunCharts::columns - 1) / RunCharts::columns;
    const QSizeF cell(page.width() / double(RunCharts::columns), page.room() / double(rows));
    // Each chart laid out as on a screen, a little larger than its cell, then scaled down to it;
    // the legends in the page's type, 6.5 points once scaled.
    const double enlarged = 1.45;
    const QFont legend = page.font(6.5 * enlarged);
    for (std::size_t i = 0; i < RunCharts::chartCount; ++i) {
        // The remainder gives the column and the whole division the row, so chart 4 goes to column
        // 1 of row 1, counting from 0. The division must stay between integers, inside the
        // conversion to double, or the rows would drift down the page.
        const QPointF at(double(i % RunCharts::columns) * cell.width(),
                         page.top() + double(i / RunCharts::columns) * cell.height());
        // Six units are left free at the right and bottom of each cell as a gap. The layout size
        // is the target times one factor, so the proportions hold and the chart shrinks evenly.
        charts.paintOne(page.painter(), i, QRectF(at, cell - QSizeF(6, 6)), (cell - QSizeF(6, 6)) * enlarged, legend);
    }
}

}  // namespace

// Gathers the charts, the summary and the player's figures first, then writes the PDF inside the
// callback given to saveWhole, whose result is returned as it is. The callback answers false when
// the document can't be started, a page can't be added or the painting can't be closed. If plans
// is given, both its best and its withoutLosses run must be there, as they are read without a
// check.
std::optional<QString> writeReport(const QString& path, const Game& game, const ReportHeading& heading,
                                   const plan::BestPlanRun* plans)
{
    // Null when the game has no twin; the charts and the summary are both handed that null.
    const DayBook* advisor = game.twin ? &game.twin->book() : nullptr;
    RunCharts charts;
    charts.follow(game.book, advisor);
    // The run without losses gets its own line only when its profit differs from the best plan's;
    // when they are equal a null is passed in its place.
    if (plans)
        charts.showPlans(&plans->best->book(), plans->withoutLosses->profit() != plans->best->profit()
                                                   ? &plans->withoutLosses->book()
                                                   : nullptr);
    const RunSummary summary = summarize(game.book, advisor);
    const SummaryTable table = summaryTable(summary, plans);
    // Indexed by name for the lookups in shopsSection. If a name came twice, the later value would
    // stand.
    std::map<std::string, QString, std::less<>> playerFigures;
    for (const SummaryLine& line : summaryLines(summary)) playerFigures[line.name] = textOf(line.value);

    return saveWhole(path, [&](QIODevice& file) {
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("Velisca - Resoconto della partita"));
        pdf.setCreator(QStringLiteral("Velisca"));
        // Page size, margins and resolution are set before the painter begins on the writer, since
        // they shape the page it draws on. The margins leave 182 mm of A4's 210 mm width.
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(14, 12, 14, 12), QPageLayout::Millimeter);
        pdf.setResolution(300);
        // Declared after pdf, so on an early return the painter is destroyed first, while the
        // device it paints on still exists.
        QPainter painter;
        ReportPage page;
        if (!page.begin(pdf, painter)) return false;

        page.heading(QStringLiteral("Velisca - Resoconto della partita"), 15);
        page.paragraph(QStringLiteral("Partita: %1")
                           .arg(heading.game.isEmpty() ? QStringLiteral("non salvata in un file") : heading.game),
                       9, true);
        page.paragraph(
            QStringLiteral("Lezione: %1").arg(heading.lesson.isEmpty() ? QStringLiteral("nessuna") : heading.lesson), 9,
            true);
        const std::int64_t played = game.book.daysRecorded();
        // Empty when the duration isn't a whole number; the report then gives only the days played
        // and can't say whether the run is incomplete.
        const std::optional<std::int32_t> length = tryReadWhole(game.scenario.text(ScenarioKey::durata));
        const QString days = length ? QStringLiteral("%1 di %2").arg(played).arg(*length) : QString::number(played);
        // Both values go into one arg call, so text put in for the first is not searched again for
        // markers. The date follows Italian usage whatever the system's language.
        page.paragraph(
            QStringLiteral("Giorni giocati: %1 · creato il %2")
                .arg(days, QLocale(QLocale::Italian).toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
        // With 120 days recorded out of 365 this adds "partita incompleta: 120 di 365 giorni"; a
        // run played to its end gets no such line.
        if (length && played < *length)
            page.paragraph(QStringLiteral("partita incompleta: %1 di %2 giorni").arg(played).arg(*length), 9, true);
        if (!heading.recordState.isEmpty())
            page.paragraph(QStringLiteral("Partita registrata: %1").arg(heading.recordState), 9, true);
        page.skip(6);

        scenarioSection(page, game.scenario);
        resultsSection(page, table, plans != nullptr);
        shopsSection(page, playerFigures);

        // The charts start on a page of their own, because chartsSection stretches them over all
        // the room it finds.
        if (!page.newPage(true)) return false;
        chartsSection(page, charts);
        // Closed here rather than left to the destructor: ending the painter completes the PDF,
        // and its result tells saveWhole whether that worked.
        return painter.end();
    });
}

}  // namespace velisca::ui
