// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/accessible_names.hpp"

#include <QWidget>
#include <array>
#include <span>
#include <utility>

#include "model/nodes.hpp"

namespace velisca::ui {

namespace {

using Words = std::pair<std::string_view, std::string_view>;

// What a control is called and what it tells, in Italian, with its unit. In a description
// {n} stands for the node in words and {from} for the node that supplies it: the warehouse of
// a shop's link, the factory for a warehouse; {dal} for "dalla Fabbrica" or, for a shop, "dal
// magazzino scelto".
struct Role {
    // Matched as a case-sensitive beginning of a control's name, so "Ord" does not catch
    // "ordine_Ma", and "Viaggio" and "viaggio" need an entry each.
    std::string_view role;
    std::string_view name;
    std::string_view description;
};

// Longer roles first where one begins another ("Ven_F" before "Ven").
constexpr std::array<Role, 21> boardRoles = {{
    {"giorno", "Giorno", "Giorno: i giorni giocati finora nella partita"},
    {"Profitto", "Profitto",
     "Profitto della partita finora: ricavi meno costi di acquisto, d'ordine e di mantenimento, in €"},
    {"Ven_F", "Venduto Fabbrica",
     "Fabbrica: pezzi consegnati alla catena, scorte iniziali più ordini dei magazzini, in pezzi"},
    {"Ven_TN", "Venduto Totali", "Venduto Totali: pezzi venduti dai quattro negozi dall'inizio della partita, in pezzi"},
    {"Pos", "Posseduto", "Posseduto {n}: scorta disponibile, in pezzi"},
    {"inv", "Merce in viaggio verso", "Merce in viaggio verso {n}: pezzi della spedizione sulla strada, in pezzi"},
    {"gg", "Giorni all'arrivo", "Giorni all'arrivo della merce in viaggio verso {n}, in giorni"},
    {"ordine", "Ordine", "Ordine {n}: pezzi da spedire {dal} al prossimo giorno, in pezzi (0: nessun ordine)"},
    {"Ord", "Costo ordine", "Costo ordine {n}: costi d'ordine dall'inizio della partita, in €"},
    {"Mant", "Costo mantenimento", "Costo mantenimento {n}: costi di mantenimento dall'inizio della partita, in €"},
    {"mag", "Magazzino fornitore",
     "Magazzino fornitore {n}: A o B (anche a o b); con un altro testo l'ordine resta nella casella"},
    {"Ven", "Venduto", "Venduto {n}: domanda dell'ultimo giorno, in pezzi; può superare i pezzi venduti"},
    {"Ric", "Ricavo", "Ricavo {n}: ricavi delle vendite dall'inizio della partita, in €"},
    {"Acq", "Costo acquisto", "Costo acquisto {n}: costo dei pezzi venduti dall'inizio della partita, in €"},
    {"Qm", "Quantità suggerita", "Lotto economico (EOQ) per il collegamento {from} → {n}, in pezzi"},
    {"calcolo", "Giorno successivo", "Giorno successivo: gioca un giorno (arrivi, spedizioni, vendite e costi)"},
    {"Nuova", "Nuova", "Nuova partita: azzera il tabellone e chiede di nuovo i dati"},
    {"VediDati", "Vedi Dati", "Vedi Dati: mostra i dati della partita in sola lettura"},
    {"suggerimento", "suggerimento", "Suggerimento: il consigliere compila gli ordini del giorno"},
    {"Automatico", "Automatico", "Automatico: gioca da solo il resto della partita"},
    {"conferma", "conferma i dati", ""},
}};

// The size must match the entries: with one entry too few, the array would end in a Role whose
// role is empty, and every name starts with an empty text.
constexpr std::array<Role, 16> scenarioRoles = {{
    {"durata", "Durata", "Durata della partita, in giorni"},
    {"R_pezzo", "Ricavo per pezzo", "Ricavo di un pezzo venduto, in €/pezzo"},
    {"C_pezzo", "Costo pezzo",
     "Costo di acquisto di un pezzo, in €/pezzo; è anche la base di ogni costo di mantenimento"},
    {"anno", "Giorni per anno", "Giorni di un anno: rendono giornalieri i costi di mantenimento annui, in giorni"},
    {"venditemax", "Vendite massime", "Vendite massime di un negozio in un giorno, in pezzi"},
    {"TipoVendite", "Tipo vendite", "Tipo di domanda giornaliera: fisse, variabili o casuali"},
    {"ScortaSicurezza", "Scorta di sicurezza", "Scorta di sicurezza del consigliere, in pezzi"},
    {"riduzione", "Riduzione ordine magazzini",
     "Frazione della durata dopo la quale il consigliere riduce gli ordini dei magazzini, in tempo (da 0 a 1)"},
    {"moltiplicatore", "Moltiplicatore ordine magazzini",
     "Multiplo del lotto di un negozio usato per l'ordine ridotto dei magazzini, numero intero"},
    {"C_ordine", "Costo ordine", "Costo ordine {from} → {n}: costo di una spedizione, in €/viaggio"},
    {"C_scorte", "Costo mantenimento",
     "Costo mantenimento {n}: quota annua del costo del pezzo per ogni pezzo posseduto, in €/anno"},
    {"Viaggio", "Tempo viaggio", "Tempo viaggio {from} → {n}, in giorni"},
    {"viaggio", "Tempo viaggio", "Tempo viaggio {from} → {n}, in giorni"},
    {"Pos", "Già in", "Scorta iniziale di {n}, in pezzi"},
    {"conferma", "conferma i dati",
     "Conferma i dati: inizia la partita con queste scorte iniziali e calcola i lotti economici"},
    {"Suggerimento_IMG", "Modalità tutor", "Modalità tutor attiva"},
}};

// The length goes along because a string_view need not end in a zero; the tables hold UTF-8 such
// as "€" and "→".
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A code that placeWords() has no words for is shown as it stands.
QString placeInWords(std::string_view code) { return utf8(placeWords(code).value_or(code)); }

// A name is role, role_place or role_shop_warehouse.
struct Parsed {
    // Points into one of the two tables above, which last as long as the program; null when no
    // role fits the name.
    const Role* role = nullptr;
    // Like supplier, a view into the name passed to parse(), so that name must outlive the Parsed.
    std::string_view place;     // empty for a role without a node
    std::string_view supplier;  // empty unless the name ends in a warehouse
};

// Splits a control's name by the first role in the table that fits it whole or up to an
// underscore. "Qm_N1_Ma" gives the role "Qm", the place "N1" and the supplier "Ma"; "Pos_Ma" gives
// "Pos", "Ma" and no supplier.
Parsed parse(std::string_view name, std::span<const Role> roles)
{
    for (const Role& r : roles) {
        if (!name.starts_with(r.role)) continue;
        // "Ven_F" and "Ven_TN" end here as whole roles, with no place; if "Ven" came first in the
        // table, they would be split into "Ven" and a place "F" or "TN".
        if (name.size() == r.role.size()) return {&r, {}, {}};
        // A role that merely begins a longer word does not count, and the search goes on. The
        // index is within the name, since a name as short as the role has returned above.
        if (name[r.role.size()] != '_') continue;
        const std::string_view rest = name.substr(r.role.size() + 1);
        const std::size_t split = rest.find('_');
        if (split == std::string_view::npos) return {&r, rest, {}};
        return {&r, rest.substr(0, split), rest.substr(split + 1)};
    }
    return {};
}

// A supply link reads "shop da warehouse".
QString spoken(std::string_view name, std::span<const Role> roles)
{
    const Parsed p = parse(name, roles);
    // A name without a role is spoken unchanged, so a control missing from the table still has
    // something to read out.
    if (!p.role) return utf8(name);
    QString text = utf8(p.role->name);
    if (!p.place.empty()) text += QLatin1Char(' ') + placeInWords(p.place);
    if (!p.supplier.empty()) text += QStringLiteral(" da ") + placeInWords(p.supplier);
    return text;
}

// Fills the placeholders of the role's description: "Qm_Ma" becomes "Lotto economico (EOQ) per il
// collegamento Fabbrica → Magazzino A, in pezzi". A name without a role gives an empty text,
// unlike spoken(), which returns the name itself.
QString described(std::string_view name, std::span<const Role> roles)
{
    const Parsed p = parse(name, roles);
    if (!p.role) return {};
    QString text = utf8(p.role->description);
    // replace() leaves a text without the placeholder as it is, so every description can go
    // through all three steps.
    text.replace(QStringLiteral("{n}"), placeInWords(p.place));
    // A warehouse is supplied by the factory, a shop by the warehouse its picker names.
    const bool warehouse = p.place == "Ma" || p.place == "Mb";
    // Chosen by whether the name has a supplier, not by the kind of node: a shop's link must carry
    // its warehouse in the name, as "Qm_N1_Mb" does, to read other than "Fabbrica".
    text.replace(QStringLiteral("{from}"), p.supplier.empty() ? QStringLiteral("Fabbrica") : placeInWords(p.supplier));
    text.replace(QStringLiteral("{dal}"),
                 warehouse ? QStringLiteral("dalla Fabbrica") : QStringLiteral("dal magazzino scelto"));
    return text;
}

}  // namespace

QString boardAccessibleName(std::string_view valueName) { return spoken(valueName, boardRoles); }

// A role may read differently in the two tables: "Pos_Ma" is "Posseduto Magazzino A" on the board
// and "Già in Magazzino A" here.
QString scenarioAccessibleName(std::string_view valueName) { return spoken(valueName, scenarioRoles); }

QString boardDescription(std::string_view controlName) { return described(controlName, boardRoles); }

QString scenarioDescription(std::string_view controlName) { return described(controlName, scenarioRoles); }

void describe(QWidget& control, const QString& description)
{
    control.setToolTip(description);
    control.setAccessibleDescription(description);
}

}  // namespace velisca::ui
