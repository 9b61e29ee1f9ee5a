// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/board/find_control.hpp"
#include "ui/widgets/value_label.hpp"

namespace velisca::ui {

// Shows a record's texts in the controls that bear their names, and puts what the player
// types into the record at once, so that the next operation reads what is in the box.
// The record stays the one source of truth: a refresh shows only the values whose text
// changed since the last one.
template <typename Record>
class RecordView {
public:
    using Key = decltype(Record::key(0));

    // Every value of the record has its control on the window, directly or in a group of controls.
    RecordView(Record& record, QWidget& window) : record_(record)
    {
        for (std::size_t i = 0; i < Record::size; ++i) {
            const Key key = Record::key(i);
            const std::string_view name = record.name(key);
            QWidget* control = findControl(window, QString::fromLatin1(name.data(), qsizetype(name.size())));
            if (!control) throw std::logic_error("no control for " + std::string(name));
            bindings_.push_back({key, control});
            offerItems(key, *control);
            show(key, *control);
            takeTypedText(key, *control);
        }
        shown_ = record.latestStamp();
    }

    void refresh()
    {
        for (const Binding& b : bindings_)
            if (record_.stamp(b.key) > shown_) show(b.key, *b.control);
        shown_ = record_.latestStamp();
    }

private:
    struct Binding {
        Key key;
        QWidget* control;
    };

    static QString shownText(const std::string& text) { return QString::fromStdString(text); }

    // A combo box offers the items of its value.
    void offerItems(Key key, QWidget& control)
    {
        auto* combo = qobject_cast<QComboBox*>(&control);
        if (!combo) return;
        const QSignalBlocker quiet(combo);
        for (std::string_view item : record_.items(key))
            combo->addItem(QString::fromUtf8(item.data(), qsizetype(item.size())));
    }

    void show(Key key, QWidget& control)
    {
        const QString text = shownText(record_.text(key));
        if (auto* label = qobject_cast<ValueLabel*>(&control)) {
            if (label->text() != text) label->showText(text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
            if (edit->text() != text) {
                edit->setText(text);
                // A figure wider than its read-only box shows its leading digits, not its tail.
                if (edit->isReadOnly()) edit->setCursorPosition(0);
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
            const QSignalBlocker quiet(combo);
            const int item = record_.selectedItem(key);
            if (item != Record::noItem && combo->currentIndex() != item) combo->setCurrentIndex(item);
            if (combo->currentText() != text) combo->setEditText(text);
        }
    }

    void takeTypedText(Key key, QWidget& control)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
            // Every change, typed, pasted or undone; a refresh writes back the record's own text.
            QObject::connect(edit, &QLineEdit::textChanged, edit,
                             [this, key](const QString& typed) { record_.setText(key, typed.toStdString()); });
        } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
            QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                             [this, key](const QString& typed) { record_.setText(key, typed.toStdString()); });
            QObject::connect(combo, &QComboBox::activated, combo, [this, key](int item) {
                if (item >= 0 && std::size_t(item) < record_.items(key).size()) record_.selectItem(key, item);
            });
        }
    }

    Record& record_;
    std::vector<Binding> bindings_;
    std::uint64_t shown_ = 0;
};

}  // namespace velisca::ui
