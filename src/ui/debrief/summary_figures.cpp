// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/summary_figures.hpp"

#include <array>
#include <map>
#include <string>

namespace velisca::ui {

std::vector<SummaryFigure> mainFigures(const RunSummary& summary)
{
    std::map<std::string, std::string, std::less<>> values;
    for (const SummaryLine& line : summaryLines(summary)) values[line.name] = line.value;
    const auto value = [&](const std::string& name) {
        const auto at = values.find(name);
        return at == values.end() ? QString() : QString::fromStdString(at->second);
    };
    struct Main {
        const char* label;
        const char* name;
    };
    const std::array<Main, 11> main = {{
        {"Profitto (€)", "Profitto"},
        {"Ricavi (€)", "Ricavi"},
        {"Acquisti (€)", "Costo_acquisto"},
        {"Costi d'ordine (€)", "Costo_ordini"},
        {"Mantenimento (€)", "Costo_mantenimento"},
        {"Pezzi richiesti", "domanda"},
        {"Pezzi venduti", "venduti"},
        {"Vendite mancate (pezzi)", "persi"},
        {"Livello di servizio (%)", "livello_servizio"},
        {"Pezzi persi in viaggio", "persi_in_viaggio"},
        {"Giorni giocati", "giorni"},
    }};
    std::vector<SummaryFigure> figures;
    for (const Main& m : main) {
        const std::string name = m.name;
        figures.push_back({QString::fromUtf8(m.label), QString::fromLatin1(m.name), value(name),
                           summary.advisor ? value(name + "_consigliere") : QString(),
                           summary.advisor ? value(name + "_differenza") : QString()});
    }
    return figures;
}

}  // namespace velisca::ui
