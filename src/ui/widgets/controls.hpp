// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>

#include "ui/widgets/key_button.hpp"
#include "ui/widgets/picture.hpp"
#include "ui/widgets/shape.hpp"
#include "ui/widgets/value_label.hpp"

// Builders of the windows' controls: each places one control at its position and size and
// gives it its text, font and colours. A named control bears the name of the value it shows.
namespace velisca::ui {

// Font and colours of a control. An invalid colour keeps the window's own.
struct Look {
    int pixels = 11;
    bool bold = false;
    bool italic = false;
    QColor text{};
    QColor background{};
};

// The colour of a typed value: "#RRGGBB".
inline QColor rgb(const char* hex) { return QColor(QString::fromLatin1(hex)); }

void paintBackground(QWidget& window, QColor colour);

// A caption that fits its text, its top left at at.
QLabel* addCaption(QWidget* parent, QPoint at, const QString& text, const Look& look = {});
// A caption of fixed size whose text wraps.
QLabel* addWrappedCaption(QWidget* parent, QRect box, const QString& text, const Look& look = {});
// A label showing a value; a right-aligned one is placed by its right edge.
ValueLabel* addValueLabel(QWidget* parent, const char* name, QPoint at, ValueLabel::Edge kept, const Look& look = {});
// An edit box that centres its text; a read-only one still takes the focus and lets its text be
// selected.
QLineEdit* addEdit(QWidget* parent, const char* name, QRect box, const Look& look, bool readOnly);
// A combo box that also takes typed text and keeps it exactly as typed.
QComboBox* addCombo(QWidget* parent, const char* name, QRect box, const Look& look);
KeyButton* addButton(QWidget* parent, const char* name, QRect box, const QString& caption, int pixels = 11);
Picture* addPicture(QWidget* parent, const char* name, QRect box, const QString& art);
Shape* addShape(QWidget* parent, const char* name, QRect box, QColor fill, QColor outline);
QWidget* addPanel(QWidget* parent, const char* name, QRect box, QColor fill);

}  // namespace velisca::ui
