// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/debrief/day_headings.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "model/day_book.hpp"
#include "model/nodes.hpp"

namespace velisca::ui {

namespace {

// The roles of the book's names, longest first where one begins another ("persi_in_viaggio_"
// before "persi_"), with what each value is in words.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> roles = {{
    {"Pos_", "Posseduto"},
    {"inv_", "Merce in viaggio"},
    {"gg_", "Giorni all'arrivo"},
    {"ordine_", "Ordine"},
    {"Ord_", "Costo d'ordine"},
    {"Mant_", "Costo di mantenimento"},
    {"mag_", "Magazzino scelto"},
    {"Ven_F", "Pezzi forniti"},
    {"Ven_TN", "Pezzi venduti dall'inizio"},
    {"Ven_", "Venduto (domanda del giorno)"},
    {"Ric_", "Ricavo"},
    {"Acq_", "Costo d'acquisto"},
    {"Qm_Ma", "Lotto economico Om"},
    {"Qm_Mb", "Lotto economico Om"},
    {"Qm_", "Lotto economico"},
    {"venduti_", "Pezzi venduti nel giorno"},
    {"persi_in_viaggio_", "Persi in viaggio nel giorno"},
    {"persi_", "Vendite mancate nel giorno"},
    {"ordinati_", "Pezzi ordinati nel giorno"},
    {"spediti_", "Pezzi spediti nel giorno"},
    {"fornitore_", "Magazzino che ha spedito"},
    {"arrivati_", "Pezzi arrivati nel giorno"},
}};

// Names compared whole and before the roles; their headings have no place.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> wholeBoard = {{
    {"giorno", "Giorno"},
    {"Profitto", "Profitto"},
    {"messaggio", "Messaggio di errore"},
}};

// A node's suffix in words; a shop's hint names the warehouse it is for.
QString placeOf(std::string_view suffix)
{
    // A suffix that has no words stands as it is, so a heading never loses its place.
    const std::string_view words = placeWords(suffix).value_or(suffix);
    return QString::fromUtf8(words.data(), qsizetype(words.size()));
}

// The length is passed along because a string_view need not end in a zero.
QString wordsOf(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

QString DayHeading::line() const { return where.isEmpty() ? what : what + QStringLiteral(" - ") + where; }

QString DayHeading::twoLines() const { return where.isEmpty() ? what : what + QLatin1Char('\n') + where; }

// A column past the end gives an empty name, as dayHeading() gives an empty heading.
QString dayColumnName(std::size_t column)
{
    if (column >= dayBookColumnCount) return {};
    const std::string_view name = dayBookColumns()[column];
    return wordsOf(name);
}

// Tries the whole names, then the roles, and falls back to the book's own name, so a column
// without words still has a heading.
DayHeading dayHeading(std::size_t column)
{
    if (column >= dayBookColumnCount) return {};
    const std::string_view name = dayBookColumns()[column];
    for (const auto& [code, words] : wholeBoard)
        if (name == code) return {wordsOf(words), {}};
    // The first role that fits wins: were "Ven_" tried before "Ven_TN", the pieces sold since the
    // start would be headed as the day's demand.
    for (const auto& [role, words] : roles) {
        if (!name.starts_with(role)) continue;
        std::string_view rest = name.substr(role.size());
        // When the role is the whole name nothing is left for the place, so it is taken from after
        // the last underscore: "Ven_TN" gives "TN".
        if (rest.empty()) rest = name.substr(name.rfind('_') + 1);  // Ven_F, Ven_TN, Qm_Ma
        // A shop's hint: "N1_Ma", the lot from warehouse A.
        if (rest.size() == 5 && rest[2] == '_') {
            // "Qm_N1_Ma" fits "Qm_" and leaves "N1_Ma": what becomes "Lotto economico Oa (da A)"
            // and where the words for N1. Any ending but "Ma" is read as warehouse B.
            const bool fromA = rest.substr(3) == "Ma";
            return {wordsOf(words) + (fromA ? QStringLiteral(" Oa (da A)") : QStringLiteral(" Ob (da B)")),
                    placeOf(rest.substr(0, 2))};
        }
        return {wordsOf(words), placeOf(rest)};
    }
    return {wordsOf(name), {}};
}

}  // namespace velisca::ui
