// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/board_layout.hpp"

#include <array>
#include <tuple>

#include "model/host.hpp"
#include "ui/board/accessible_names.hpp"
#include "ui/widgets/controls.hpp"
#include "ui/board/find_control.hpp"
#include "ui/app/fonts.hpp"
#include "ui/board/lane_names.hpp"

namespace velisca::ui {

namespace {

using Edge = ValueLabel::Edge;

// Controls bear their value's name; a screen reader reads the value's role and node, and the
// tooltip says what the value is, in its unit.
template <typename Control>
Control* spoken(Control* control)
{
    // The object name is the key to both texts, so the control must already bear its value's name
    // when it comes here. The string is kept in a local because the lookups take views into it.
    const std::string name = control->objectName().toStdString();
    control->setAccessibleName(boardAccessibleName(name));
    describe(*control, boardDescription(name));
    return control;
}

const QColor boardGreen = rgb("#B9FFB9");
const QColor trackGreen = rgb("#008000");
const QColor trackOutline = rgb("#FF8000");
const QColor orderBoxBlue = rgb("#B3D9FF");

// The board's regions, from the top of the window: the factory and the warehouses with their
// lanes, the divider, the shop lanes and the shops, then the accounts.
constexpr int shopsTop = 243;
// The shops' region ends below its lowest picture, "Image6", which reaches 458 + 128 = 586;
// anything past the region's edge would be cut off, since a child widget is clipped to its parent.
constexpr int accountsTop = 590;

// Each picture goes into the group where its top edge lies: "Logo_OM" at 126 is above shopsTop,
// 243, and goes to top; "Image3" at 457 goes to shops. The coordinates are still those of the
// whole board; keepBoardPositions() converts them later.
void pictures(QWidget& top, QWidget& shops)
{
    struct Art {
        const char* name;
        QRect box;
        const char* art;
        const char* role;
    };
    const std::array<Art, 11> arts = {{
        {"logo_F", {394, 13, 88, 84}, "factory", "Fabbrica"},
        {"Logo_M", {8, 82, 128, 128}, "warehouse", "Magazzino A"},
        {"Image1", {675, 82, 128, 128}, "warehouse", "Magazzino B"},
        {"Logo_OM", {136, 126, 62, 84}, "clipboard", "Ordine Magazzino A"},
        {"Image7", {804, 126, 62, 84}, "clipboard", "Ordine Magazzino B"},
        {"Image2", {24, 176, 76, 47}, "coins", "Costi Magazzino A"},
        {"Image8", {690, 176, 76, 47}, "coins", "Costi Magazzino B"},
        {"Image3", {37, 457, 128, 128}, "shop", "Negozio 1"},
        {"Image4", {267, 457, 128, 128}, "shop", "Negozio 2"},
        {"Image5", {491, 457, 128, 128}, "shop", "Negozio 3"},
        {"Image6", {705, 458, 128, 128}, "shop", "Negozio 4"},
    }};
    for (const Art& a : arts)
        addPicture(a.box.top() < shopsTop ? &top : &shops, a.name, a.box, QString::fromLatin1(a.art))
            ->setAccessibleName(QString::fromUtf8(a.role));
}

void tracks(QWidget& top, QWidget& shops)
{
    // The vehicles' tracks are as long as a host without windows measures them.
    constexpr auto toA = velisca::Track::Ma, toB = velisca::Track::Mb, toShops = velisca::Track::shops;
    // This local name hides velisca::Track in the rest of the function, so the track constants are
    // taken above by their qualified names.
    struct Track {
        const char* name;
        QRect box;
        const char* role;
    };
    // The two warehouse tracks run across, so their measured length is the width; the shops' track
    // runs down, so its length is the height. "divisore" starts exactly at 243 and the test is a
    // strict less-than, so it goes to shops.
    for (const Track& t : std::array<Track, 4>{{
             {trackName(toA), {85, 18, boardTrackLength(toA), 6}, "Percorso verso Magazzino A"},
             {trackName(toB), {488, 18, boardTrackLength(toB), 6}, "Percorso verso Magazzino B"},
             {"divisore", {8, 243, 882, 6}, "Divisore"},
             {trackName(toShops), {8, 255, 3, boardTrackLength(toShops)}, "Percorso verso i negozi"},
         }})
        addShape(t.box.top() < shopsTop ? &top : &shops, t.name, t.box, trackGreen, trackOutline)
            ->setAccessibleName(QString::fromLatin1(t.role));
}

// Each node's vehicle carries the quantity in transit and the days left.
void shipmentLanes(QWidget& top, QWidget& shops)
{
    struct Lane {
        Node node;
        // Corners on the board: at for the vehicle of 50 × 50, mAt and gAt for the two captions,
        // invAt and ggAt for the values next to them. All five must change together to keep the
        // texts with their vehicle.
        QPoint at, mAt, invAt, gAt, ggAt;
        const char* art;
        const char* towards;
    };
    const std::array<Lane, 6> lanes = {{
        {Node::Ma, {316, 30}, {321, 42}, {366, 42}, {318, 61}, {366, 61}, "truck_left", "Magazzino A"},
        {Node::Mb, {488, 30}, {499, 42}, {544, 42}, {496, 61}, {544, 61}, "truck_right", "Magazzino B"},
        {Node::N1, {72, 255}, {77, 263}, {122, 263}, {79, 282}, {122, 282}, "forklift", "Negozio 1"},
        {Node::N2, {302, 255}, {307, 263}, {352, 263}, {309, 282}, {352, 282}, "forklift", "Negozio 2"},
        {Node::N3, {525, 255}, {530, 263}, {575, 263}, {532, 282}, {575, 282}, "forklift", "Negozio 3"},
        {Node::N4, {748, 255}, {753, 263}, {798, 263}, {755, 282}, {798, 282}, "forklift", "Negozio 4"},
    }};
    // The captions ride on the vehicle: a veil of the board's colour keeps them legible over it.
    QColor veil = boardGreen;
    veil.setAlpha(200);
    for (const Lane& l : lanes) {
        // The node's track decides both the group and the colours. The lanes' positions have to
        // agree with it: the warehouses' vehicles start at 30, the shops' at 255, below the
        // divider at 243.
        const bool shop = trackOf(l.node) == Track::shops;
        QWidget& w = shop ? shops : top;
        const MoverNames& names = moversOf(l.node);
        const Look caption{.bold = true, .text = rgb(shop ? "#008000" : "#FF8000"), .background = veil};
        const Look value{.bold = true, .text = rgb(shop ? "#004000" : "#804000")};
        // Added before its captions and values so that it lies beneath them: siblings are stacked
        // in the order they are created.
        addPicture(&w, names.vehicle, QRect(l.at, QSize(50, 50)), QString::fromLatin1(l.art))
            ->setAccessibleName(QStringLiteral("Veicolo verso ") + QString::fromLatin1(l.towards));
        for (auto [name, at, words] :
             {std::tuple{names.m, l.mAt, "Merce : "}, std::tuple{names.g, l.gAt, "Giorni  :"}}) {
            QLabel* label = addCaption(&w, at, QString::fromLatin1(words), caption);
            label->setObjectName(QString::fromLatin1(name));
            // A child widget fills its background only when told to; the veil depends on it.
            label->setAutoFillBackground(true);
        }
        spoken(addValueLabel(&w, names.inv, l.invAt, Edge::left, value));
        spoken(addValueLabel(&w, names.gg, l.ggAt, Edge::left, value));
    }
}

void factoryAndWarehouses(QWidget& w)
{
    const Look title{.pixels = 13, .italic = true};
    const Look stock{.pixels = 21, .text = rgb("#804000"), .background = rgb("#FF9D3C")};
    addCaption(&w, {399, 18}, QStringLiteral("Fabbrica  "), title);
    spoken(addValueLabel(&w, "Ven_F", {463, 52}, Edge::right, {.pixels = 21}));

    struct Warehouse {
        const char *title, *Pos, *Qm, *ordine, *Ord, *Mant;
        // Only the x positions differ between the two blocks; the y positions stand in the loop,
        // so both warehouses stay on the same rows.
        int titleX, posX, omX, qmX, ordineX, ordineLabelX, costX, ordX, mantLabelX, mantX;
    };
    // The numbers fill the fields by position, so swapping two fields of the struct would compile
    // and misplace controls. For warehouse A they read: title at 40, stock at 24, "Om :" at 139,
    // its lot at 166, the order box at 142.
    for (const Warehouse& h : std::array<Warehouse, 2>{{
             {"Magazzino A ", "Pos_Ma", "Qm_Ma", "ordine_Ma", "Ord_Ma", "Mant_Ma", 40, 24, 139, 166, 142, 154, 13, 13,
              49, 65},
             {"Magazzino B ", "Pos_Mb", "Qm_Mb", "ordine_Mb", "Ord_Mb", "Mant_Mb", 705, 690, 804, 833, 809, 822, 679,
              679, 715, 732},
         }}) {
        addCaption(&w, {h.titleX, 96}, QString::fromLatin1(h.title), title);
        spoken(addEdit(&w, h.Pos, {h.posX, 137, 76, 33}, stock, true));
        addCaption(&w, {h.omX, 107}, QStringLiteral("Om :"));
        spoken(addValueLabel(&w, h.Qm, {h.qmX, 107}, Edge::left));
        spoken(addEdit(&w, h.ordine, {h.ordineX, 145, 50, 24}, {.pixels = 13, .background = orderBoxBlue}, false));
        addCaption(&w, {h.ordineLabelX, 188}, QStringLiteral("Ordine "), {.italic = true});
        addCaption(&w, {h.costX, 197}, QStringLiteral("ordine"), {.text = rgb("#000080")});
        addCaption(&w, {h.mantLabelX, 197}, QStringLiteral("mantenimento"), {.text = rgb("#000080")});
        spoken(addEdit(&w, h.Ord, {h.ordX, 216, 46, 21}, {.background = Qt::white}, true));
        spoken(addEdit(&w, h.Mant, {h.mantX, 216, 51, 21}, {.background = Qt::white}, true));
    }
}

void shopBlocks(QWidget& w)
{
    struct Shop {
        const char *title, *Pos, *mag, *ordine, *QmA, *QmB;
        QPoint titleAt;
        // Widths are stored beside the positions because they differ between shops: the picker is
        // 45 wide for the first and 42 for the others, the order box 50 or 52.
        int possedutoX, posX, ordineLabelX, magX, magWidth, ordineX, ordineWidth, oX, qmX;
    };
    const std::array<Shop, 4> shops = {{
        {"Negozio 1 ", "Pos_N1", "mag_N1", "ordine_N1", "Qm_N1_Ma", "Qm_N1_Mb", {36, 457}, 99, 99, 114, 41, 45, 99, 50, 166, 186},
        {"Negozio 2", "Pos_N2", "mag_N2", "ordine_N2", "Qm_N2_Ma", "Qm_N2_Mb", {272, 462}, 327, 325, 343, 269, 42, 325, 52, 394, 416},
        {"Negozio 3", "Pos_N3", "mag_N3", "ordine_N3", "Qm_N3_Ma", "Qm_N3_Mb", {490, 457}, 556, 554, 572, 498, 42, 554, 52, 618, 637},
        {"Negozio 4", "Pos_N4", "mag_N4", "ordine_N4", "Qm_N4_Ma", "Qm_N4_Mb", {706, 457}, 766, 764, 780, 706, 42, 764, 50, 832, 856},
    }};
    for (const Shop& s : shops) {
        addCaption(&w, s.titleAt, QString::fromLatin1(s.title), {.bold = true});
        addCaption(&w, {s.possedutoX, 472}, QStringLiteral("Posseduto"));
        spoken(addEdit(&w, s.Pos, {s.posX, 486, 50, 27},
                       {.pixels = 16, .text = rgb("#000080"), .background = rgb("#2F97FF")}, true));
        addCaption(&w, {s.ordineLabelX, 536}, QStringLiteral("Ordine "), {.italic = true});
        spoken(addCombo(&w, s.mag, {s.magX, 550, s.magWidth, 27}, {.pixels = 16}));
        spoken(addEdit(&w, s.ordine, {s.ordineX, 550, s.ordineWidth, 27}, {.pixels = 16, .background = orderBoxBlue},
                       false));
        addCaption(&w, {s.oX, 550}, QStringLiteral("Oa :"));
        // A shop has two suggested lots, one for each warehouse that can supply it; the warehouse
        // at the end of the name, as in "Qm_N1_Ma", is what fills in the link in the tooltip.
        spoken(addValueLabel(&w, s.QmA, {s.qmX, 550}, Edge::left));
        addCaption(&w, {s.oX, 569}, QStringLiteral("Ob :"));
        spoken(addValueLabel(&w, s.QmB, {s.qmX, 569}, Edge::left));
    }
}

// Five boxes per row, in the order pieces, revenue, purchase, order and holding costs.
void accounts(QWidget& w)
{
    const Look pieces{.background = Qt::white};
    const Look revenue{.text = rgb("#004000"), .background = rgb("#93FF93")};
    const Look cost{.text = rgb("#804000"), .background = rgb("#FFB76F")};
    // Holds pointers to the three looks above, valid while this function runs; the index is the
    // column, shared with the names, lefts and widths of each row.
    const std::array<const Look*, 5> looks = {&pieces, &revenue, &cost, &cost, &cost};

    struct Row {
        const char* title;
        QPoint titleAt;
        int top;
        std::array<const char*, 5> names;
        std::array<int, 5> lefts;
        std::array<int, 5> widths;
    };
    const std::array<int, 5> shopWidths = {38, 50, 50, 50, 50};
    const std::array<Row, 5> rows = {{
        {"Negozio 1 ", {37, 628}, 625, {"Ven_N1", "Ric_N1", "Acq_N1", "Ord_N1", "Mant_N1"}, {110, 159, 215, 271, 327}, shopWidths},
        {"Negozio 2 ", {37, 656}, 652, {"Ven_N2", "Ric_N2", "Acq_N2", "Ord_N2", "Mant_N2"}, {110, 159, 215, 271, 327}, shopWidths},
        {"Negozio 3 ", {502, 628}, 625, {"Ven_N3", "Ric_N3", "Acq_N3", "Ord_N3", "Mant_N3"}, {575, 623, 679, 735, 791}, shopWidths},
        {"Negozio 4 ", {502, 655}, 652, {"Ven_N4", "Ric_N4", "Acq_N4", "Ord_N4", "Mant_N4"}, {575, 623, 679, 735, 791}, shopWidths},
        {"Totali ",
         {253, 698},
         697,
         {"Ven_TN", "Ric_TN", "Acq_TN", "Ord_TN", "Mant_TN"},
         {308, 352, 414, 469, 525},
         {38, 56, 50, 50, 49}},
    }};
    for (const Row& r : rows) {
        // The totals row is known by its top alone: if the row is moved, this number must follow,
        // or its title shrinks from 13 to 11 pixels.
        const bool totals = r.top == 697;
        addCaption(&w, r.titleAt, QString::fromLatin1(r.title),
                   {.pixels = totals ? 13 : 11, .bold = true, .italic = true});
        // For the row of Negozio 1, c = 1 places "Ric_N1" at x 159, y 625, 50 wide and 21 high, in
        // the revenue look.
        for (std::size_t c = 0; c < 5; ++c)
            spoken(addEdit(&w, r.names[c], {r.lefts[c], r.top, r.widths[c], 21}, *looks[c], true));
    }
    // One caption heads all five columns, with runs of blanks to bring each word over its box, so
    // a change of font or of the boxes' positions means spacing it anew.
    const QString columns = QStringLiteral("Venduto      Ricavo       acquisto       ordine     mantenim.");
    for (QPoint at : {QPoint(282, 596), QPoint(748, 592)})
        addCaption(&w, at, QStringLiteral("Costi "), {.bold = true, .italic = true});
    for (QPoint at : {QPoint(109, 610), QPoint(575, 606), QPoint(307, 679)}) addCaption(&w, at, columns);
}

void dayAndProfit(QWidget& w)
{
    const Look big{.pixels = 21};
    const Look figure{.pixels = 27, .bold = true, .text = rgb("#FF8000")};
    addCaption(&w, {9, 695}, QStringLiteral("Giorno"), big);
    spoken(addValueLabel(&w, "giorno", {148, 687}, Edge::right, figure));
    addCaption(&w, {624, 695}, QStringLiteral("Profitto"), big);
    // Placed by its right edge at 868, just before the euro sign at 874, so a longer figure grows
    // to the left and does not run into the sign.
    spoken(addValueLabel(&w, "Profitto", {868, 687}, Edge::right, figure));
    addCaption(&w, {874, 695}, QStringLiteral("€"), big);
}

BoardButtons buttons(QWidget& w)
{
    // The order must be that of the fields of BoardButtons: all five are of the same type, so a
    // swapped pair would compile and give the caller the wrong button.
    BoardButtons b{
        addButton(&w, "calcolo", {353, 170, 166, 47}, QStringLiteral("Giorno successivo"), 16),
        addButton(&w, "Nuova", {394, 264, 88, 47}, QStringLiteral("Nuova"), 16),
        addButton(&w, "VediDati", {394, 317, 88, 47}, QStringLiteral("Vedi Dati"), 16),
        addButton(&w, "suggerimento", {399, 131, 75, 25}, QStringLiteral("suggerimento")),
        addButton(&w, "Automatico", {399, 103, 75, 25}, QStringLiteral("Automatico")),
    };
    for (KeyButton* button : {b.calcolo, b.Nuova, b.VediDati, b.suggerimento, b.Automatico})
        describe(*button, boardDescription(button->objectName().toStdString()));
    // Reached only through the keys of tutor mode.
    b.suggerimento->hide();
    // Hidden buttons keep their place in tabOrder(); the focus passes over them until they are
    // shown.
    b.Automatico->hide();
    return b;
}

// setTabOrder() puts the second control right after the first, so the list is linked pair by pair
// from the front: "Pos_Ma" to "Pos_Mb", then "Pos_Mb" to "Pos_N1". The order crosses the groups,
// so it does not follow from the order in which the controls are built.
void tabOrder(QWidget& w)
{
    const char* const order[] = {
        "Pos_Ma",       "Pos_Mb",     "Pos_N1",    "Ven_N1",   "Pos_N2",  "Ven_N2",    "Pos_N3",    "Ven_N3",
        "Ric_N1",       "Acq_N1",     "Ord_N1",    "Mant_N1",  "Ric_N2",  "Acq_N2",    "Ord_N2",    "Mant_N2",
        "Ric_N3",       "Acq_N3",     "Ord_N3",    "Mant_N3",  "Ven_TN",  "Ric_TN",    "Acq_TN",    "Ord_TN",
        "Mant_TN",      "Pos_N4",     "calcolo",   "VediDati", "Nuova",   "ordine_Ma", "ordine_Mb", "ordine_N1",
        "ordine_N2",    "ordine_N3",  "ordine_N4", "Ven_N4",   "Ric_N4",  "Acq_N4",    "Ord_N4",    "Mant_N4",
        "mag_N1",       "mag_N2",     "mag_N3",    "mag_N4",   "Mant_Ma", "Ord_Ma",    "Mant_Mb",   "Ord_Mb",
        "suggerimento", "Automatico",
    };
    QWidget* previous = nullptr;
    for (const char* name : order) {
        // The names must match those given when the controls were placed, so renaming a control
        // means renaming it here too.
        QWidget* next = findControl(w, QString::fromLatin1(name));
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// A transparent group of the controls of one region of the board. A day's repaint then looks
// only into the groups it reaches, not at each of the board's many controls.
QWidget& region(QWidget& window, const char* name, int top, int bottom)
{
    auto* group = new QWidget(&window);
    group->setObjectName(QString::fromLatin1(name));
    // The shops' group, for instance, gets y 243 and the height 590 - 243 = 347.
    group->setGeometry(0, top, boardSize.width(), bottom - top);
    return *group;
}

// The controls were placed by their positions on the board; they keep them inside their group.
void keepBoardPositions(QWidget& group)
{
    // Only direct children are moved, since deeper ones sit relative to their own parent and would
    // be shifted twice. "Pos_N1", placed at (99, 486), goes to (99, 243) in the group at y 243. A
    // second run would shift them again, so it is called once per group.
    for (QWidget* control : group.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        control->move(control->pos() - group.pos());
}

}  // namespace

BoardButtons buildBoard(QWidget& window)
{
    paintBackground(window, boardGreen);
    window.setFont(gameFont(11));
    // The three groups cover the window without gap or overlap: 0 to 243, 243 to 590 and 590 to
    // 720.
    QWidget& top = region(window, "top", 0, shopsTop);
    QWidget& shops = region(window, "shops", shopsTop, accountsTop);
    QWidget& accountRows = region(window, "accounts", accountsTop, boardSize.height());
    // Pictures lie under every other control; vehicles under the labels they carry.
    pictures(top, shops);
    // After the pictures and before the lanes, so that the vehicles lie over the tracks they ride
    // on.
    tracks(top, shops);
    factoryAndWarehouses(top);
    shipmentLanes(top, shops);
    shopBlocks(shops);
    accounts(accountRows);
    // Must wait until the groups have all their controls: one added later would keep its board
    // position and lie too low by the group's top.
    for (QWidget* group : {&top, &shops, &accountRows}) keepBoardPositions(*group);
    // The day and the profit lie over the accounts' region, the buttons over every region.
    dayAndProfit(window);
    const BoardButtons b = buttons(window);
    // Comes last because it finds by name the controls made in the steps above, the buttons
    // included.
    tabOrder(window);
    return b;
}

}  // namespace velisca::ui
