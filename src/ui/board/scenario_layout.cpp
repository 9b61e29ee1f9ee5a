// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/scenario_layout.hpp"

#include <array>
#include <string>

#include "ui/board/accessible_names.hpp"
#include "ui/widgets/controls.hpp"
#include "ui/app/fonts.hpp"

namespace velisca::ui {

namespace {

// Builds the scenario window at fixed pixel positions, block by block, from small tables of
// captions, names and coordinates. Each field goes through field(), which gives it the object name
// by which the record's view and the marks later find it; in the repeated blocks that name is put
// together from a role and a suffix. buildScenario() runs the blocks in an order that matters:
// pictures first, to lie underneath, and tabOrder() last, because it looks the finished controls
// up by name.
constexpr QSize fieldSize(45, 21);

// The colours of a group of fields and of their captions and units.
struct Group {
    Look field;
    Look caption;
    Look unit;
};

// The tables below point to these groups or pass them by reference, so a change of colour here
// reaches every field of the group.
const Group general{
    {.text = rgb("#000040"), .background = rgb("#C1E0FF")}, {.text = rgb("#000040")}, {.text = rgb("#000040")}};
const Group warehouseCosts{
    {.text = rgb("#004000"), .background = rgb("#D3FFA8")}, {.text = rgb("#004000")}, {.text = rgb("#004000")}};
const Group shopTable{{.text = rgb("#400000"), .background = rgb("#FFD7D7")},
                      {.bold = true, .text = rgb("#004000")},
                      {.text = rgb("#400000")}};
const Group advisor{
    {.text = rgb("#3A3A3A"), .background = rgb("#DFDFDF")}, {.text = rgb("#3A3A3A")}, {.text = rgb("#3A3A3A")}};

// The object name must equal the parameter's name in the scenario record: the lookups that bind
// and mark the fields throw when a name has no control. It is set after creation because many
// names are assembled at run time.
QWidget* field(QWidget& w, const std::string& name, QPoint at, const Group& group)
{
    QLineEdit* edit = addEdit(&w, nullptr, QRect(at, fieldSize), group.field, false);
    edit->setObjectName(QString::fromStdString(name));
    edit->setAccessibleName(scenarioAccessibleName(name));
    describe(*edit, scenarioDescription(name));
    return edit;
}

void text(QWidget& w, QPoint at, const char* words, const Look& look)
{
    // A null text places nothing, which lets a table row go without a caption. The texts are UTF-8
    // for the sake of "€" and "à".
    if (words) addCaption(&w, at, QString::fromUtf8(words), look);
}

void generalData(QWidget& w)
{
    addCaption(&w, {40, 8}, QStringLiteral("Dati generali"));
    struct Row {
        const char *caption, *name, *unit;
        int captionTop, fieldTop;
        // Chosen row by row: C_pezzo stands among the general data but wears the warehouse
        // colours.
        const Group* group;
    };
    // Caption and field have separate tops because their offset varies: 5 pixels for "durata" (32
    // and 27), 3 for "Ricavo" (51 and 48). A field runs from x 52 to 97, and its unit starts at
    // 103.
    for (const Row& r : std::array<Row, 5>{{
             {"durata", "durata", "giorni", 32, 27, &general},
             {"Ricavo", "R_pezzo", "€/pezzo", 51, 48, &general},
             {"pezzo", "C_pezzo", "€/pezzo", 73, 70, &warehouseCosts},
             {"anno", "anno", "giorni", 96, 91, &general},
             {"V. max", "venditemax", "vendite", 120, 115, &general},
         }}) {
        text(w, {16, r.captionTop}, r.caption, r.group->caption);
        field(w, r.name, {52, r.fieldTop}, *r.group);
        text(w, {103, r.captionTop}, r.unit, r.group->unit);
    }
    text(w, {16, 139}, "Vendit", general.caption);
    // The list is left empty here; the record's view fills it with the items of the value. Being a
    // combo box it does not pass through field(), so its accessible texts are set by hand.
    QComboBox* kind = addCombo(&w, "TipoVendite", {52, 139, 87, 21}, general.field);
    kind->setAccessibleName(scenarioAccessibleName("TipoVendite"));
    describe(*kind, scenarioDescription("TipoVendite"));
}

void warehouseCostBlocks(QWidget& w)
{
    const Look heading{.bold = true};
    addCaption(&w, {255, 18}, QStringLiteral("Costi Magazzino 1"), heading);
    addCaption(&w, {394, 18}, QStringLiteral("Costi Magazzino 2"), heading);
    struct Row {
        const char *caption, *role, *unit;
        int captionTop, fieldTop;
    };
    // The role is the first part of the field's name: "C_ordine" with the suffix "_Ma" gives
    // "C_ordine_Ma". The "Pos" row has no caption of its own, since that one stands above the
    // field.
    const std::array<Row, 4> rows = {{
        {"ordine", "C_ordine", "€/viaggio", 37, 32},
        {"scorte", "C_scorte", "€/anno", 59, 59},
        {"Viaggio", "Viaggio", "giorni", 88, 86},
        {nullptr, "Pos", "pezzi", 132, 132},
    }};
    struct Block {
        const char* suffix;
        int captionX, fieldX, unitX, stockCaptionX;
    };
    // The second block is the first moved 139 pixels to the right, in all four columns; to move a
    // block, change its four values together.
    for (const Block& b : {Block{"_Ma", 238, 274, 325, 262}, Block{"_Mb", 377, 413, 464, 401}}) {
        for (const Row& r : rows) {
            text(w, {b.captionX, r.captionTop}, r.caption, warehouseCosts.caption);
            field(w, std::string(r.role) + b.suffix, {b.fieldX, r.fieldTop}, warehouseCosts);
            text(w, {b.unitX, r.captionTop}, r.unit, warehouseCosts.unit);
        }
        // The stock's caption stands above its field.
        text(w, {b.stockCaptionX, 113}, "Già in Magazzino", warehouseCosts.caption);
    }
}

void shopTableBlocks(QWidget& w)
{
    const Look heading{.bold = true};
    const Look columns{.bold = true, .text = rgb("#004000")};
    // The blanks alone set the numbers over the columns, so a change of font, or of columnA and
    // columnB, calls for new spacing.
    const QString shopNumbers = QStringLiteral("Negozi        1               2               3              4");
    addCaption(&w, {144, 182}, QStringLiteral("Costi Magazzino 1"), heading);
    addCaption(&w, {395, 182}, QStringLiteral("Costi Magazzino 2"), heading);
    addCaption(&w, {63, 201}, shopNumbers, columns);
    addCaption(&w, {310, 201}, shopNumbers, columns);

    struct Row {
        const char *caption, *role;
        // True when the value belongs to a shop and warehouse pair, and so has a field in both
        // blocks; false when it belongs to the shop alone. In the latter case unitBX is not read.
        bool perLink;
        const char* unit;
        int captionTop, fieldTop, unitAX, unitBX;
    };
    const std::array<Row, 4> rows = {{
        {"Tempo viaggio", "viaggio", true, "giorni", 220, 217, 310, 558},
        {"Costo ordine", "C_ordine", true, "€/viaggio", 244, 241, 310, 558},
        {"Costo manten.", "C_scorte", false, "€/anno", 279, 276, 312, 0},
        {"Già in magazino", "Pos", false, "pezzi", 303, 300, 312, 0},
    }};
    // The columns are 51 pixels apart, a field's 45 and a gap of 6. The last field of block A ends
    // at 306, just before the unit at 310.
    const std::array<int, 4> columnA = {108, 159, 210, 261};
    const std::array<int, 4> columnB = {356, 407, 458, 509};
    for (const Row& r : rows) {
        text(w, {13, r.captionTop}, r.caption, shopTable.caption);
        // Shops count from 1 in the names and from 0 in the columns. For the row "viaggio" and k =
        // 2 this places "viaggio_N2_Ma" at x 159 and "viaggio_N2_Mb" at x 407.
        for (std::size_t k = 1; k <= 4; ++k) {
            const std::string shop = std::string(r.role) + "_N" + std::to_string(k);
            // Holding rates and stocks belong to the shop and stand once, under block A.
            if (!r.perLink) {
                field(w, shop, {columnA[k - 1], r.fieldTop}, shopTable);
                continue;
            }
            field(w, shop + "_Ma", {columnA[k - 1], r.fieldTop}, shopTable);
            field(w, shop + "_Mb", {columnB[k - 1], r.fieldTop}, shopTable);
        }
        text(w, {r.unitAX, r.captionTop}, r.unit, shopTable.unit);
        if (r.perLink) text(w, {r.unitBX, r.captionTop}, r.unit, shopTable.unit);
    }
}

void costRules(QWidget& w)
{
    const Look formula{.pixels = 13, .text = rgb("#000040")};
    const Look sentence{.pixels = 13, .text = rgb("#004000")};
    struct Line {
        int top;
        const char* words;
    };
    // Fixed texts for the player: no figure is computed from them, so they must be kept in
    // agreement with the game's reckoning by hand.
    for (const Line& l : std::array<Line, 5>{{
             {338, "Ricavi = Venduto x Ricavo "},
             {360, "Costo acquisto = Venduto x Pezzo"},
             {382, "Costo ordine = ordine"},
             {404, "Costo mantenimento = Posseduto x Scorte x Pezzo / Anno"},
             {426, "Profitto = Ricavi - Somma(Costi)"},
         }})
        text(w, {16, l.top}, l.words, formula);
    addWrappedCaption(&w, {16, 458, 424, 36},
                      QStringLiteral("Il costo di acquisto non si paga quando si fa l'ordine o arriva la marce, "
                                     "ma quando la si è venduta"),
                      sentence);
    text(w, {16, 496}, "Il costo di mantenimento si ha già dal momento in cui si fa l'ordine", sentence);
}

void advisorParameters(QWidget& w)
{
    struct Row {
        const char *caption, *name, *unit;
        // The unit has its own top because in the last row it stands 2 pixels below the caption,
        // 404 against 402.
        int captionTop, fieldTop, unitTop;
    };
    for (const Row& r : std::array<Row, 3>{{
             {"Scorta Sicur", "ScortaSicurezza", "pezzi", 358, 355, 358},
             {"Rid. Ord. M", "riduzione", "tempo", 380, 377, 380},
             {"U.Mol.Ord.M", "moltiplicatore", "intero", 402, 399, 404},
         }}) {
        text(w, {513, r.captionTop}, r.caption, advisor.caption);
        field(w, r.name, {574, r.fieldTop}, advisor);
        text(w, {625, r.unitTop}, r.unit, advisor.unit);
    }
}

void branding(QWidget& w)
{
    auto* name = addCaption(&w, {508, 279}, QStringLiteral("Velisca"), {.text = rgb("#FF8000")});
    name->setFont(titleFont(53));
    // Set after the title font, so that the large name gets this box whatever size the caption was
    // created with.
    name->setGeometry(508, 279, 177, 61);
    text(w, {532, 500}, "versione 2 - 12 - 2011  ", {.pixels = 13, .italic = true, .text = rgb("#000040")});
}

// Pictures overlap the fields: "Image1" covers x 8 to 194 and y 5 to 171, where the general data
// stand. Qt stacks later siblings above earlier ones, so these must be created before the fields.
void pictures(QWidget& w)
{
    addPicture(&w, "Image1", {8, 5, 186, 166}, QStringLiteral("factory_light"))
        ->setAccessibleName(QStringLiteral("Fabbrica"));
    addPicture(&w, "Image4", {251, 78, 229, 210}, QStringLiteral("euro"))->setAccessibleName(QStringLiteral("Costi"));
    addPicture(&w, "logo", {514, 8, 171, 163}, QStringLiteral("emblem"))->setAccessibleName(QStringLiteral("Emblema"));
    addPicture(&w, "logoARVENO", {550, 144, 105, 51}, QStringLiteral("institution"))
        ->setAccessibleName(QStringLiteral("Logo dell'istituto"));
}

void tabOrder(QWidget& w)
{
    // The list and the two loops below name all 43 controls that take part: 26 here, then 9 and 8.
    // The sequence does not follow the places on the window. A new field must be added here too,
    // or it stays outside this chain.
    std::vector<std::string> order = {
        "conferma",         "durata",    "R_pezzo",        "anno",           "venditemax",  "TipoVendite",
        "C_ordine_Ma",      "C_pezzo",   "C_scorte_Ma",    "C_ordine_N1_Ma", "C_scorte_N1", "Viaggio_Ma",
        "viaggio_N1_Ma",    "Pos_Ma",    "Pos_N1",         "Pos_N2",         "Pos_N3",      "ScortaSicurezza",
        "Suggerimento_IMG", "riduzione", "moltiplicatore", "C_ordine_Mb",    "C_scorte_Mb", "Viaggio_Mb",
        "Pos_Mb",           "Pos_N4",
    };
    // Shop 1's fields towards the first warehouse are already in the list above, so this loop
    // starts from shop 2.
    for (const char* k : {"2", "3", "4"})
        for (const char* role : {"C_ordine_N%_Ma", "C_scorte_N%", "viaggio_N%_Ma"}) {
            std::string name = role;
            // Each pattern must hold one '%', which the shop's number replaces: "C_scorte_N%"
            // becomes "C_scorte_N3".
            name.replace(name.find('%'), 1, k);
            order.push_back(name);
        }
    for (const char* k : {"1", "2", "3", "4"})
        for (const char* role : {"C_ordine_N%_Mb", "viaggio_N%_Mb"}) {
            std::string name = role;
            name.replace(name.find('%'), 1, k);
            order.push_back(name);
        }
    QWidget* previous = nullptr;
    for (const std::string& name : order) {
        // Only direct children of the window are searched, so a control moved into a group would
        // no longer be found here.
        auto* next = w.findChild<QWidget*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
        // Each call puts one control right after the one before it, so the pairs must be linked
        // from front to back.
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

}  // namespace

ScenarioControls buildScenario(QWidget& window)
{
    paintBackground(window, rgb("#B9DCFF"));
    // Child widgets inherit the window's font unless they set their own.
    window.setFont(gameFont(11));
    pictures(window);
    generalData(window);
    warehouseCostBlocks(window);
    shopTableBlocks(window);
    costRules(window);
    advisorParameters(window);
    branding(window);
    ScenarioControls c{
        addButton(&window, "conferma", {495, 450, 190, 47}, QStringLiteral("conferma i dati"), 19),
        addPanel(&window, "Suggerimento_IMG", {464, 491, 18, 21}, rgb("#004000")),
    };
    c.conferma->setAccessibleName(c.conferma->text());
    c.Suggerimento_IMG->setAccessibleName(QStringLiteral("Modalità tutor"));
    describe(*c.conferma, scenarioDescription("conferma"));
    describe(*c.Suggerimento_IMG, scenarioDescription("Suggerimento_IMG"));
    // Hidden only after it is built and named, so it keeps its place in the tab order; Tab passes
    // over it until it is shown.
    c.Suggerimento_IMG->hide();
    tabOrder(window);
    return c;
}

}  // namespace velisca::ui
