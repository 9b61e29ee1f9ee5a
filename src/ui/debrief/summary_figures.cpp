// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/summary_figures.hpp"

#include <array>
#include <map>
#include <string>

namespace velisca::ui {

namespace {

struct MainFigure {
    const char* label;
    const char* name;
    int decimals;
};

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
    if (text.isEmpty() || text == QLatin1String("0")) return text;
    return text.startsWith(QLatin1Char('-')) ? text.mid(1) : QLatin1Char('-') + text;
}

}  // namespace

QString advantageName(bool advisorAhead)
{
    return advisorAhead ? QStringLiteral("Vantaggio del consigliere (consigliere − giocatore)")
                        : QStringLiteral("Vantaggio del giocatore (giocatore − consigliere)");
}

SummaryTable summaryTable(const RunSummary& summary)
{
    std::map<std::string, std::string, std::less<>> values;
    for (const SummaryLine& line : summaryLines(summary)) values[line.name] = line.value;
    const auto value = [&](const std::string& name) {
        const auto at = values.find(name);
        return at == values.end() ? QString() : QString::fromStdString(at->second);
    };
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
        table.columns[2].values.push_back(advisorAhead ? difference : opposite(difference));
    }
    return table;
}

}  // namespace velisca::ui
