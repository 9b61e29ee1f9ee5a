// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "advice/field_advice.hpp"
#include "model/board.hpp"
#include "model/scenario.hpp"

// Marks over the editable fields of both windows, telling what the game will make of their
// texts before the player presses a button: a red frame where a reading will fail, with the
// message the error box would show as the field's tooltip; an amber frame on a picker that
// names no warehouse; an amber tint on an order that would replace a shipment on the road.
// The marks only look at the records' texts: the game reads the same texts at the same moments
// whether they are shown or not.
namespace velisca::ui {

// One field's mark, a frame drawn over the field that lets the mouse through to it. Unmarked,
// the field shows its own tooltip and description; marked, the advice.
class FieldMark : public QWidget {
    Q_OBJECT
public:
    explicit FieldMark(QWidget& field);

    void showAdvice(const FieldAdvice& advice);
    FieldAdvice::Kind kind() const { return advice_.kind; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& field_;
    QString ownToolTip_;
    QString ownDescription_;
    FieldAdvice advice_;
};

// The tooltip of a failing field: the game's message as the error box shows it.
QString adviceText(const FieldAdvice& advice);

// The marked fields of one window: each with the values its advice reads, so that a refresh
// looks again only at the fields whose values changed since the last one.
template <typename Record>
class MarkedFields {
public:
    using Key = decltype(Record::key(0));
    using Advise = std::function<FieldAdvice(const Record&)>;

    explicit MarkedFields(const Record& record) : record_(record) {}

    // A change of the field's text marks it at once; the record already holds the new text.
    void watch(QWidget& field, std::vector<Key> readFrom, Advise advise);

    void refresh()
    {
        for (Entry& e : entries_)
            for (Key key : e.readFrom)
                if (record_.stamp(key) > shown_) {
                    e.mark->showAdvice(e.advise(record_));
                    break;
                }
        shown_ = record_.latestStamp();
    }

    void refreshAll()
    {
        for (Entry& e : entries_) e.mark->showAdvice(e.advise(record_));
        shown_ = record_.latestStamp();
    }

private:
    struct Entry {
        FieldMark* mark;
        std::vector<Key> readFrom;
        Advise advise;
    };

    const Record& record_;
    std::vector<Entry> entries_;
    std::uint64_t shown_ = 0;
};

// The six order boxes and the four pickers of the main board.
class BoardMarks {
public:
    BoardMarks(const Board& board, QWidget& window);
    // After every operation: the fields whose values it changed.
    void refresh() { fields_.refresh(); }

private:
    MarkedFields<Board> fields_;
};

// The scenario fields, marked while they can be edited.
class ScenarioMarks {
public:
    ScenarioMarks(const Scenario& scenario, QWidget& window);
    void refresh() { fields_.refresh(); }
    // The fields became editable or read-only.
    void refreshAll() { fields_.refreshAll(); }

private:
    MarkedFields<Scenario> fields_;
};

}  // namespace velisca::ui
