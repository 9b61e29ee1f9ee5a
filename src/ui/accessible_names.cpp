/*
 * Turns value names into Italian phrases by table lookup. Both public functions go through spoken
 * and differ only in the role table they pass. It matches the role at the start of the name, and
 * placeWords then translates the place codes after the underscore. A name or code that no table
 * knows comes back as it stands, so a lookup never fails.
 */
#include "ui/accessible_names.hpp"

#include <array>
#include <span>
#include <utility>

namespace velisca::ui {

namespace {

using Words = std::pair<std::string_view, std::string_view>;

constexpr std::array<Words, 7> places = {{
    {"Ma", "Magazzino A"}, {"Mb", "Magazzino B"}, {"N1", "Negozio 1"}, {"N2", "Negozio 2"},
    {"N3", "Negozio 3"}, {"N4", "Negozio 4"}, {"TN", "Totali"},
}};

// Longer roles first where one begins another ("Ven_F" before "Ven").
constexpr std::array<Words, 14> boardRoles = {{
    {"giorno", "Giorno"}, {"Profitto", "Profitto"}, {"Ven_F", "Venduto Fabbrica"},
    {"Pos", "Posseduto"}, {"inv", "Merce in viaggio verso"}, {"gg", "Giorni all'arrivo"},
    {"ordine", "Ordine"}, {"Ord", "Costo ordine"}, {"Mant", "Costo mantenimento"},
    {"mag", "Magazzino fornitore"}, {"Ven", "Venduto"}, {"Ric", "Ricavo"}, {"Acq", "Costo acquisto"},
    {"Qm", "Quantità suggerita"},
}};

// No role here begins another, so their order is free. Matching is case-sensitive, hence both
// "Viaggio" and "viaggio". An underscore inside a role, as in "C_ordine", belongs to the role and
// doesn't start the place.
constexpr std::array<Words, 14> scenarioRoles = {{
    {"durata", "Durata"}, {"R_pezzo", "Ricavo per pezzo"}, {"C_pezzo", "Costo pezzo"},
    {"anno", "Giorni per anno"}, {"venditemax", "Vendite massime"}, {"TipoVendite", "Tipo vendite"},
    {"ScortaSicurezza", "Scorta di sicurezza"}, {"riduzione", "Riduzione ordine magazzini"},
    {"moltiplicatore", "Moltiplicatore ordine magazzini"}, {"C_ordine", "Costo ordine"},
    {"C_scorte", "Costo mantenimento"}, {"Viaggio", "Tempo viaggio"}, {"viaggio", "Tempo viaggio"},
    {"Pos", "Già in"},
}};

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString placeWords(std::string_view code)
{
    for (const auto& [c, words] : places)
        if (c == code) return utf8(words);
    return utf8(code);
}

// A name is role, role_place or role_shop_warehouse; a supply link reads "shop da warehouse".
QString spoken(std::string_view name, std::span<const Words> roles)
{
    for (const auto& [role, words] : roles) {
        if (!name.starts_with(role)) continue;
        if (name.size() == role.size()) return utf8(words);
        // The role must end at an underscore, otherwise it only begins some longer word and the
        // search goes on. The index is in range, since a name as long as the role has returned
        // above.
        if (name[role.size()] != '_') continue;
        const std::string_view rest = name.substr(role.size() + 1);
        // For "Ord_N2_Mb" the rest is "N2_Mb" and split is 2, giving "Costo ordine Negozio 2 da
        // Magazzino B". Without a second underscore split is npos, and substr takes the whole rest
        // as one place.
        const std::size_t split = rest.find('_');
        QString text = utf8(words) + QLatin1Char(' ') + placeWords(rest.substr(0, split));
        if (split != std::string_view::npos) text += QStringLiteral(" da ") + placeWords(rest.substr(split + 1));
        return text;
    }
    return utf8(name);
}

}  // namespace

QString boardAccessibleName(std::string_view valueName) { return spoken(valueName, boardRoles); }

QString scenarioAccessibleName(std::string_view valueName) { return spoken(valueName, scenarioRoles); }

}  // namespace velisca::ui
