// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/run_summary.hpp"

#include <functional>

#include "model/text_forms.hpp"

namespace velisca {

namespace {

// numerator × scale ÷ denominator to two decimals, halves to even; nothing without a denominator.
std::optional<Money> ratio(__int128 numerator, __int128 denominator, std::int64_t scale = 1)
{
    // An empty result, not an error, stands for a ratio that does not exist; optionalMoney later
    // writes it as an empty text.
    if (denominator == 0) return std::nullopt;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const __int128 scaled = numerator * scale * 100;  // in cents
    __int128 cents = scaled / denominator;
    __int128 rest = scaled % denominator;
    // Division truncates towards zero, so a negative rest is turned into a floor with a rest from
    // 0 up. For -1 ÷ 3: -33 rest -1 becomes -34 rest 2, which the next step rounds to -33 cents.
    if (rest < 0) {
        --cents;
        rest += denominator;
    }
    // Ties go to the even cent: 1 ÷ 8 is 12 rest 4, which stays 0.12, and 3 ÷ 8 is 37 rest 4,
    // which becomes 0.38.
    if (rest * 2 > denominator || (rest * 2 == denominator && cents % 2 != 0)) ++cents;
    // A cent is 100 ticks of a ten-thousandth each.
    const __int128 ticks = cents * 100;
    if (ticks > INT64_MAX || ticks < INT64_MIN) return std::nullopt;
    return Money::fromTicks(static_cast<std::int64_t>(ticks));
}

std::string optionalMoney(const std::optional<Money>& amount)
{
    return amount ? moneyText(*amount).str() : std::string();
}
std::string count(std::int64_t n) { return std::to_string(n); }

std::int64_t sum(const std::array<std::int64_t, 4>& v) { return v[0] + v[1] + v[2] + v[3]; }

// A percentage: 45 sold out of 60 gives 75.00. Without demand there is no level.
std::optional<Money> serviceLevel(std::int64_t sold, std::int64_t demand) { return ratio(sold, demand, 100); }

// Both amounts are in ticks, so the unit cancels and the result is a percentage; empty when the
// whole is zero.
std::optional<Money> share(Money part, Money whole) { return ratio(part.ticks(), whole.ticks(), 100); }

constexpr std::array<std::string_view, 4> shopNames = {"N1", "N2", "N3", "N4"};

// One figure of a run: its name and how it is written.
struct Figure {
    std::string name;
    // Takes the run as an argument, so one list of figures serves both the player and the advisor.
    std::function<std::string(const RunFigures&)> text;
};

// The order of this list is the order of the summary's lines, and summaryLines uses it twice, once
// for each run.
std::vector<Figure> runFigureList()
{
    std::vector<Figure> list;
    // Written as the text read from the book, not formatted from the number.
    list.push_back({"Profitto", [](const RunFigures& f) { return f.Profitto; }});
    list.push_back({"Ricavi", [](const RunFigures& f) { return moneyText(f.ricavi).str(); }});
    list.push_back({"Costo_acquisto", [](const RunFigures& f) { return moneyText(f.costoAcquisto).str(); }});
    list.push_back({"Costo_ordini", [](const RunFigures& f) { return moneyText(f.costoOrdini).str(); }});
    list.push_back({"Costo_mantenimento", [](const RunFigures& f) { return moneyText(f.costoMantenimento).str(); }});
    list.push_back(
        {"incidenza_ordini", [](const RunFigures& f) { return optionalMoney(share(f.costoOrdini, f.ricavi)); }});
    list.push_back({"incidenza_mantenimento",
                    [](const RunFigures& f) { return optionalMoney(share(f.costoMantenimento, f.ricavi)); }});
    list.push_back({"domanda", [](const RunFigures& f) { return count(sum(f.domanda)); }});
    list.push_back({"venduti", [](const RunFigures& f) { return count(sum(f.venduti)); }});
    list.push_back({"persi", [](const RunFigures& f) { return count(sum(f.persi)); }});
    // Computed from the summed pieces, not as a mean of the four shop levels, so a shop with more
    // demand weighs more.
    list.push_back({"livello_servizio",
                    [](const RunFigures& f) { return optionalMoney(serviceLevel(sum(f.venduti), sum(f.domanda))); }});
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string suffix = "_" + std::string(shopNames[k]);
        // The index is captured by value because the function runs after the loop has ended.
        list.push_back({"domanda" + suffix, [k](const RunFigures& f) { return count(f.domanda[k]); }});
        list.push_back({"venduti" + suffix, [k](const RunFigures& f) { return count(f.venduti[k]); }});
        list.push_back({"persi" + suffix, [k](const RunFigures& f) { return count(f.persi[k]); }});
        list.push_back({"livello_servizio" + suffix,
                        [k](const RunFigures& f) { return optionalMoney(serviceLevel(f.venduti[k], f.domanda[k])); }});
    }
    for (Node n : nodesInBoardOrder) {
        static constexpr std::array<std::string_view, 6> names = {"N1", "N2", "N3", "N4", "Ma", "Mb"};
        // The loop order sets only the order of the lines; the name and the average are both
        // looked up by this index, so they must follow the same numbering.
        const std::size_t i = DayFacts::at(n);
        list.push_back({"scorta_media_" + std::string(names[i]),
                        [i](const RunFigures& f) { return optionalMoney(f.scortaMedia[i]); }});
    }
    for (std::size_t l = 0; l < supplyLinks.size(); ++l) {
        const std::string link(supplyLinks[l].name);
        list.push_back({"ordini_" + link, [l](const RunFigures& f) { return count(f.ordini[l]); }});
        // summaryLines recognises this name by its prefix to place the hint after it; change both
        // together.
        list.push_back({"quantita_media_" + link, [l](const RunFigures& f) { return optionalMoney(f.quantitaMedia[l]); }});
    }
    list.push_back({"persi_in_viaggio", [](const RunFigures& f) { return count(f.persiInViaggio); }});
    list.push_back({"giorni", [](const RunFigures& f) { return count(f.giorni); }});
    return list;
}

// The differences advisor − player of the main figures.
struct Difference {
    std::string name;
    std::function<std::string(const RunFigures& player, const RunFigures& advisor)> text;
};

std::vector<Difference> differenceList()
{
    // Builds the difference function for one money field, given as a pointer to member. The
    // subtraction is exact and raises the invalid-operation error outside the money range.
    const auto money = [](Money RunFigures::*field) {
        return [field](const RunFigures& p, const RunFigures& a) { return moneyText(a.*field - p.*field).str(); };
    };
    const auto pieces = [](const std::array<std::int64_t, 4> RunFigures::*field) {
        return [field](const RunFigures& p, const RunFigures& a) { return count(sum(a.*field) - sum(p.*field)); };
    };
    std::vector<Difference> list;
    list.push_back({"Profitto_differenza", [](const RunFigures& p, const RunFigures& a) {
                        // Without a number for both profits the line stays, with an empty text.
                        if (!p.profit || !a.profit) return std::string();
                        // Dividing ticks by ticks per unit rounds the difference to two decimals:
                        // 12350 ticks are 123.5 cents, a tie that goes to 1.24.
                        return optionalMoney(ratio((*a.profit - *p.profit).ticks(), Money::ticksPerUnit));
                    }});
    list.push_back({"Ricavi_differenza", money(&RunFigures::ricavi)});
    list.push_back({"Costo_acquisto_differenza", money(&RunFigures::costoAcquisto)});
    list.push_back({"Costo_ordini_differenza", money(&RunFigures::costoOrdini)});
    list.push_back({"Costo_mantenimento_differenza", money(&RunFigures::costoMantenimento)});
    list.push_back({"domanda_differenza", pieces(&RunFigures::domanda)});
    list.push_back({"venduti_differenza", pieces(&RunFigures::venduti)});
    list.push_back({"persi_differenza", pieces(&RunFigures::persi)});
    list.push_back({"livello_servizio_differenza", [](const RunFigures& p, const RunFigures& a) {
                        const auto mine = serviceLevel(sum(p.venduti), sum(p.domanda));
                        const auto theirs = serviceLevel(sum(a.venduti), sum(a.domanda));
                        if (!mine || !theirs) return std::string();
                        // Subtracts the levels already rounded, so it agrees with the two printed
                        // values: 66.67 - 33.33 gives 33.34, though 2/3 - 1/3 is 33.33 percent.
                        return moneyText(*theirs - *mine).str();
                    }});
    list.push_back({"persi_in_viaggio_differenza", [](const RunFigures& p, const RunFigures& a) {
                        return count(a.persiInViaggio - p.persiInViaggio);
                    }});
    return list;
}

}  // namespace

RunFigures runFigures(const DayBook& book)
{
    RunFigures f;
    const RunTotals t = book.totals();
    f.giorni = t.days;
    // An empty book has no last day to read, so the other figures keep their initial values.
    if (book.empty()) return f;
    f.Profitto = book.lastText(BoardKey::Profitto);
    // The same value as a number, kept apart from the text because the profit difference needs it;
    // it may be absent.
    f.profit = book.lastNumber(BoardKey::Profitto);
    f.ricavi = book.lastNumber(BoardKey::Ric_TN).value_or(Money());
    f.costoAcquisto = book.lastNumber(BoardKey::Acq_TN).value_or(Money());
    f.costoOrdini = book.lastNumber(BoardKey::Ord_TN).value_or(Money());
    f.costoMantenimento = book.lastNumber(BoardKey::Mant_TN).value_or(Money());
    f.domanda = t.demand;
    f.venduti = t.sold;
    f.persi = t.lost;
    for (std::size_t n = 0; n < 6; ++n) {
        // The mean over the days recorded: stock adding up to 50 over 4 days gives 12.50.
        f.scortaMedia[n] = ratio(t.stockDays[n], t.days);
        f.persiInViaggio += t.lostOnRoad[n];
    }
    for (std::size_t l = 0; l < supplyLinks.size(); ++l) {
        f.ordini[l] = t.orders[l];
        // A link that received no order has no average lot, and its figure is written empty.
        f.quantitaMedia[l] = ratio(t.orderedPieces[l], t.orders[l]);
    }
    return f;
}

RunSummary summarize(const DayBook& player, const DayBook* advisor)
{
    RunSummary s;
    s.player = runFigures(player);
    // A missing twin and one that has recorded no day are treated alike: the summary then has no
    // advisor.
    if (advisor && !advisor->empty()) s.advisor = runFigures(*advisor);
    // The hints come from the player's book alone.
    for (std::size_t l = 0; l < supplyLinks.size(); ++l)
        if (!player.empty()) s.hints[l] = player.lastText(supplyLinks[l].Qm);
    return s;
}

std::vector<SummaryLine> summaryLines(const RunSummary& summary)
{
    // Stands in for an absent advisor, so the same lines are produced either way. It must outlive
    // the reference below, which may refer to it.
    const RunFigures none;
    const RunFigures& advisor = summary.advisor ? *summary.advisor : none;
    const std::vector<Figure> figures = runFigureList();
    std::vector<SummaryLine> lines;
    for (const Figure& figure : figures) {
        lines.push_back({figure.name, figure.text(summary.player)});
        // Each link's hint follows the average lot that it is set against.
        if (figure.name.starts_with("quantita_media_")) {
            // The rest of the name after the prefix is the link's name, matched against the table
            // to find its hint.
            const std::string link = figure.name.substr(std::string_view("quantita_media_").size());
            for (std::size_t l = 0; l < supplyLinks.size(); ++l)
                if (supplyLinks[l].name == link) lines.push_back({"Qm_" + link, summary.hints[l]});
        }
    }
    // The advisor's block repeats the figures under a suffix, without the hint lines; the
    // differences close the list.
    for (const Figure& figure : figures) lines.push_back({figure.name + "_consigliere", figure.text(advisor)});
    for (const Difference& difference : differenceList())
        lines.push_back({difference.name, difference.text(summary.player, advisor)});
    return lines;
}

std::vector<std::string> summaryNames()
{
    std::vector<std::string> names;
    // Names do not depend on the values, so building the lines of a default summary gives the
    // names in the order of any real one. Each figure must therefore cope with a run that holds no
    // data.
    for (const SummaryLine& line : summaryLines(RunSummary())) names.push_back(line.name);
    return names;
}

}  // namespace velisca
