// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/field_marks.hpp"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <stdexcept>

#include "ui/app/event_boundary.hpp"
#include "ui/board/find_control.hpp"

namespace velisca::ui {

namespace {

// Marks fields by laying a mouse-transparent child widget over each one and painting its current
// advice there. BoardMarks and ScenarioMarks find the fields by their record names and hand them
// to watch(), with the values each advice reads. From then on a text change or a refresh()
// compares the record's stamps with the last ones shown and passes new advice to showAdvice(),
// which swaps tooltip, description and frame. Both constructors end with refreshAll(), so the
// marks are right from the start.
const QColor failRed(0xD0, 0x00, 0x00);
const QColor amber(0xFF, 0xA0, 0x00);

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A name without a control throws, so a mismatch between layout and record stops the window's
// construction.
QWidget& fieldOf(QWidget& window, std::string_view name)
{
    QWidget* field = findControl(window, QString::fromLatin1(name.data(), qsizetype(name.size())));
    if (!field) throw std::logic_error("no field " + std::string(name));
    return *field;
}

}  // namespace

QString adviceText(const FieldAdvice& advice)
{
    if (advice.kind == FieldAdvice::Kind::fails) return errorBoxText(advice.message);
    return utf8(advice.message);
}

// As a child of the field, the mark moves and dies with it and needs only its size kept in step.
// The field's own tooltip and description are read here once, so they must be set before the mark
// is made.
FieldMark::FieldMark(QWidget& field) : QWidget(&field), field_(field)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(field.rect());
    field.installEventFilter(this);
    ownToolTip_ = field.toolTip();
    ownDescription_ = field.accessibleDescription();
    hide();
}

void FieldMark::showAdvice(const FieldAdvice& advice)
{
    if (advice == advice_) return;
    advice_ = advice;
    const bool marked = advice.kind != FieldAdvice::Kind::none;
    const QString text = marked ? adviceText(advice) : ownToolTip_;
    field_.setToolTip(text);
    field_.setAccessibleDescription(marked ? text : ownDescription_);
    setVisible(marked);
    if (marked) {
        raise();
        update();
    }
}

bool FieldMark::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; the field still handles its own resize.
    if (watched == &field_ && event->type() == QEvent::Resize) setGeometry(field_.rect());
    return QWidget::eventFilter(watched, event);
}

void FieldMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A 2-pixel pen reaches 1 pixel to either side of its line. On a field 45 wide the lines at 1
    // and 44 cover 0 to 2 and 43 to 45, so nothing is clipped.
    const QRectF inside = QRectF(rect()).adjusted(1, 1, -1, -1);
    switch (advice_.kind) {
    case FieldAdvice::Kind::none: return;
    case FieldAdvice::Kind::fails: painter.setPen(QPen(failRed, 2)); break;
    case FieldAdvice::Kind::staysInBox: painter.setPen(QPen(amber, 2)); break;
    case FieldAdvice::Kind::replacesShipment: {
        QColor tint = amber;
        // Translucent, so that the order's text stays readable beneath.
        tint.setAlpha(140);
        painter.fillRect(rect(), tint);
        painter.setPen(QPen(amber, 2));
        break;
    }
    }
    painter.drawRect(inside);
}

// Qt calls slots in connection order, so the connection that stores the typed text in the record
// must be made before this one; otherwise refresh() finds no newer stamp. The slots hold this
// object's address, so it must not move.
template <typename Record>
void MarkedFields<Record>::watch(QWidget& field, std::vector<Key> readFrom, Advise advise)
{
    auto* mark = new FieldMark(field);
    entries_.push_back({mark, std::move(readFrom), std::move(advise)});
    if (auto* edit = qobject_cast<QLineEdit*>(&field))
        QObject::connect(edit, &QLineEdit::textChanged, mark, [this] { refresh(); });
    else if (auto* combo = qobject_cast<QComboBox*>(&field))
        QObject::connect(combo, &QComboBox::currentTextChanged, mark, [this] { refresh(); });
}

BoardMarks::BoardMarks(const Board& board, QWidget& window) : fields_(board)
{
    for (const NodeValues& node : allNodes)
        fields_.watch(fieldOf(window, board.name(node.ordine)), {node.ordine, node.inv, node.gg},
                      [&node](const Board& b) { return orderBoxAdvice(b, node); });
    for (const ShopValues& shop : shops)
        fields_.watch(fieldOf(window, board.name(shop.mag)), {shop.mag},
                      [&shop](const Board& b) { return pickerAdvice(b, shop); });
    // refresh() would pass over values whose stamp is still 0, the starting value of shown_.
    fields_.refreshAll();
}

ScenarioMarks::ScenarioMarks(const Scenario& scenario, QWidget& window) : fields_(scenario)
{
    for (std::size_t i = 0; i < Scenario::size; ++i) {
        const ScenarioKey key = Scenario::key(i);
        // The editable state is not among the values read, so a change of it needs refreshAll().
        fields_.watch(fieldOf(window, scenario.name(key)), {key},
                      [key](const Scenario& s) { return s.editable() ? scenarioFieldAdvice(s, key) : FieldAdvice{}; });
    }
    fields_.refreshAll();
}

}  // namespace velisca::ui
