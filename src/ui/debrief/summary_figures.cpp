// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/summary_figures.hpp"

#include <array>
#include <map>
#include <string>

#include "model/text_forms.hpp"
#include "plan/best_plan_summary.hpp"

namespace velisca::ui {

namespace {

// The label is UTF-8 and carries the unit. The name is the key under which summaryLines gives the
// figure; the advisor's and the difference's keys are the same name with a suffix.
struct MainFigure {
    const char* label;
    const char* name;
    int decimals;
};

// The rows of the table come in this order. The array's size must match the entries: an entry left
// out would hold a null name, from which summaryTable builds a std::string.
const std::array<MainFigure, 11> mainFigures = {{
    {"Profitto (€)", "Profitto", 2},
    {"Ricavi (€)", "Ricavi", 2},
    {"Acquisti (€)", "Costo_acquisto", 2},
    {"Costi d'ordine (€)", "Costo_ordini", 2},
    {"Costi di mantenimento (€)", "Costo_mantenimento", 2},
    {"Pezzi richiesti", "domanda", 0},
    {"Pezzi venduti", "venduti", 0},
    {"Vendite mancate (pezzi)", "persi", 0},
    {"Livello di servizio (%)", "livello_servizio", 2},
    {"Pezzi persi in viaggio", "persi_in_viaggio", 0},
    {"Giorni giocati", "giorni", 0},
}};

// The same amount the other way round: player − advisor for advisor − player.
QString opposite(const QString& text)
{
    // An empty text or a plain zero has no sign to turn. Otherwise only the leading minus changes:
    // "-12" becomes "12" and "12" becomes "-12".
    if (text.isEmpty() || text == QLatin1String("0")) return text;
    return text.startsWith(QLatin1Char('-')) ? text.mid(1) : QLatin1Char('-') + text;
}

// A run's main figures by their names.
std::map<std::string, std::string, std::less<>> figuresOf(const DayBook& book)
{
    std::map<std::string, std::string, std::less<>> values;
    for (const SummaryLine& line : summaryLines(summarize(book, nullptr))) values[line.name] = line.value;
    return values;
}

QString shareText(const std::optional<Money>& profit, Money best)
{
    // The text is empty both when the profit is unknown and when shareOfBest gives no share.
    const std::optional<Money> share = profit ? plan::shareOfBest(*profit, best) : std::nullopt;
    return share ? QString::fromStdString(moneyText(*share).str()) : QString();
}

// Adds one or two columns, then two rows across all the columns. It must run after the three fixed
// columns and the main rows are in place, since it fills the new columns by walking the names
// already in the table. Both plans of the run must be present, as both are dereferenced.
void addBestPlans(SummaryTable& table, const RunSummary& summary, const plan::BestPlanRun& best)
{
    const Money bestProfit = best.best->profit();
    const Money withoutLosses = best.withoutLosses->profit();
    std::vector<const DayBook*> books = {&best.best->book()};
    table.columns.push_back({bestPlanHeading(), {}});
    // With equal profits the second column is left out, and the first one stands for both plans.
    if (withoutLosses != bestProfit) {
        books.push_back(&best.withoutLosses->book());
        table.columns.push_back({withoutLossesHeading(), {}});
    }
    // The first of the new columns: 5 columns less 2 books, or 4 less 1, both give 3.
    const std::size_t first = table.columns.size() - books.size();
    for (std::size_t b = 0; b < books.size(); ++b) {
        const auto values = figuresOf(*books[b]);
        for (const QString& name : table.names) {
            // A figure the book does not give still takes an empty text, so that values stay in
            // step with the labels.
            const auto at = values.find(name.toStdString());
            table.columns[first + b].values.push_back(at == values.end() ? QString()
                                                                         : QString::fromStdString(at->second));
        }
    }
    table.labels.push_back(QStringLiteral("Quota del meglio (%)"));
    table.names.push_back(QStringLiteral("quota_del_migliore"));
    table.decimals.push_back(2);
    // One entry for each possible column, in column order, with a blank for the advantage. When
    // the plan without losses has no column, the loop below stops before the fifth entry.
    const std::vector<QString> shares = {shareText(summary.player.profit, bestProfit),
                                         summary.advisor ? shareText(summary.advisor->profit, bestProfit) : QString(),
                                         QString(), shareText(bestProfit, bestProfit),
                                         shareText(withoutLosses, bestProfit)};
    for (std::size_t c = 0; c < table.columns.size(); ++c) table.columns[c].values.push_back(shares[c]);

    table.labels.push_back(QStringLiteral("Limite dimostrato (€)"));
    table.names.push_back(QStringLiteral("limite_migliore"));
    table.decimals.push_back(2);
    QString bound;
    // The bound is the best plans' own, whoever's run it is set beside.
    for (const SummaryLine& line : plan::bestPlanLines(best, best.best->book()))
        if (line.name == "limite_migliore") bound = QString::fromStdString(line.value);
    // The bound goes under the best plan alone; the other columns get an empty text to keep their
    // length.
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        table.columns[c].values.push_back(c == first ? bound : QString());
}

}  // namespace

QString advantageName(bool advisorAhead)
{
    return advisorAhead ? QStringLiteral("Vantaggio del consigliere (consigliere − giocatore)")
                        : QStringLiteral("Vantaggio del giocatore (giocatore − consigliere)");
}

QString bestPlanHeading() { return QStringLiteral("Il meglio possibile"); }
QString withoutLossesHeading() { return QStringLiteral("Il meglio senza perdite"); }

// Looks each main figure up three times, by its bare name, with "_consigliere" and with
// "_differenza", and leaves an empty text where there is none. The best plans' columns and rows
// come last.
SummaryTable summaryTable(const RunSummary& summary, const plan::BestPlanRun* best)
{
    std::map<std::string, std::string, std::less<>> values;
    for (const SummaryLine& line : summaryLines(summary)) values[line.name] = line.value;
    const auto value = [&](const std::string& name) {
        const auto at = values.find(name);
        return at == values.end() ? QString() : QString::fromStdString(at->second);
    };
    // Only a leading minus puts the player ahead, so a missing difference gives the advisor's
    // heading.
    const bool advisorAhead = !value("Profitto_differenza").startsWith(QLatin1Char('-'));
    SummaryTable table;
    table.columns = {
        {QStringLiteral("Giocatore"), {}}, {QStringLiteral("Consigliere"), {}}, {advantageName(advisorAhead), {}}};
    for (const MainFigure& m : mainFigures) {
        const std::string name = m.name;
        table.labels.push_back(QString::fromUtf8(m.label));
        table.names.push_back(QString::fromLatin1(m.name));
        table.decimals.push_back(m.decimals);
        table.columns[0].values.push_back(value(name));
        table.columns[1].values.push_back(summary.advisor ? value(name + "_consigliere") : QString());
        const QString difference = summary.advisor ? value(name + "_differenza") : QString();
        // The sign of the profit decides for the whole column. If the profit difference is "-40",
        // the heading names the player and the row reads "40", while another row's difference of
        // "5" reads "-5".
        table.columns[2].values.push_back(advisorAhead ? difference : opposite(difference));
    }
    if (best) addBestPlans(table, summary, *best);
    return table;
}

}  // namespace velisca::ui
