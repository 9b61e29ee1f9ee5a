// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/controls.hpp"

#include <QCompleter>
#include <QFrame>

#include "ui/app/fonts.hpp"

namespace velisca::ui {

namespace {

// Disabled text is greyed whatever colour the text has.
const QColor greyedText(0x80, 0x80, 0x80);

// Each builder passes the palette roles its control draws with: WindowText and Window for labels,
// Text and Base for edit and combo boxes. An invalid colour in the look skips its role, so the
// control keeps the colour it already had there.
void style(QWidget& control, const Look& look, QPalette::ColorRole textRole, QPalette::ColorRole fillRole)
{
    control.setFont(gameFont(look.pixels, look.bold, look.italic));
    QPalette palette = control.palette();
    if (look.text.isValid()) palette.setColor(textRole, look.text);
    if (look.background.isValid()) palette.setColor(fillRole, look.background);
    // Must come after the text colour: setting a role without naming a group writes the active,
    // inactive and disabled groups alike, and would overwrite the grey.
    palette.setColor(QPalette::Disabled, textRole, greyedText);
    control.setPalette(palette);
}

// A null name leaves the control unnamed; any other is read as Latin-1.
void name(QWidget& control, const char* objectName)
{
    if (objectName) control.setObjectName(QString::fromLatin1(objectName));
}

}  // namespace

void paintBackground(QWidget& window, QColor colour)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    // A child widget, such as a panel from addPanel, does not fill its background by itself, so
    // the palette's colour alone would not show.
    window.setAutoFillBackground(true);
}

QLabel* addCaption(QWidget* parent, QPoint at, const QString& text, const Look& look)
{
    auto* label = new CaptionLabel(parent, text);
    style(*label, look, QPalette::WindowText, QPalette::Window);
    label->move(at);
    // The size is measured from the text in the current font, so this has to follow style();
    // measured earlier, the label would fit the default font.
    label->adjustSize();
    return label;
}

QLabel* addWrappedCaption(QWidget* parent, QRect box, const QString& text, const Look& look)
{
    // A plain QLabel is enough, since CaptionLabel hands wrapped text back to QLabel's own
    // painting.
    auto* label = new QLabel(text, parent);
    style(*label, look, QPalette::WindowText, QPalette::Window);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(box);
    return label;
}

// The point and the edge to keep go to the label itself, so no geometry is set here.
ValueLabel* addValueLabel(QWidget* parent, const char* objectName, QPoint at, ValueLabel::Edge kept, const Look& look)
{
    auto* label = new ValueLabel(parent, at, kept);
    name(*label, objectName);
    style(*label, look, QPalette::WindowText, QPalette::Window);
    return label;
}

QLineEdit* addEdit(QWidget* parent, const char* objectName, QRect box, const Look& look, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    name(*edit, objectName);
    style(*edit, look, QPalette::Text, QPalette::Base);
    edit->setGeometry(box);
    edit->setAlignment(Qt::AlignCenter);
    edit->setReadOnly(readOnly);
    edit->setFocusPolicy(Qt::StrongFocus);
    return edit;
}

QComboBox* addCombo(QWidget* parent, const char* objectName, QRect box, const Look& look)
{
    auto* combo = new QComboBox(parent);
    name(*combo, objectName);
    style(*combo, look, QPalette::Text, QPalette::Base);
    combo->setGeometry(box);
    // The combo has no line edit and no completer until it is editable, so this must come before
    // the calls below that use them.
    combo->setEditable(true);
    // The typed text, the items and the text the style draws on the box all take the colour.
    if (look.text.isValid()) {
        // Starts from the palette style() has just set, so the text and fill colours given there
        // are kept. ButtonText is changed for the active and inactive groups only, which leaves
        // its disabled colour as it was.
        QPalette palette = combo->palette();
        palette.setColor(QPalette::Active, QPalette::ButtonText, look.text);
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, look.text);
        combo->setPalette(palette);
        combo->lineEdit()->setPalette(palette);
    }
    // A typed "a", "C" or "Fisse" must stay as typed: no case-blind completion, no new items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return combo;
}

KeyButton* addButton(QWidget* parent, const char* objectName, QRect box, const QString& caption, int pixels)
{
    auto* button = new KeyButton(caption, parent);
    name(*button, objectName);
    button->setFont(gameFont(pixels));
    button->setGeometry(box);
    // In a dialog, an auto-default button can be pressed by Enter while the focus is in another
    // control, such as an edit box.
    button->setAutoDefault(false);
    return button;
}

Picture* addPicture(QWidget* parent, const char* objectName, QRect box, const QString& art)
{
    auto* picture = new Picture(parent, art);
    name(*picture, objectName);
    picture->setGeometry(box);
    return picture;
}

Shape* addShape(QWidget* parent, const char* objectName, QRect box, QColor fill, QColor outline)
{
    auto* shape = new Shape(parent, fill, outline);
    name(*shape, objectName);
    shape->setGeometry(box);
    return shape;
}

QWidget* addPanel(QWidget* parent, const char* objectName, QRect box, QColor fill)
{
    auto* panel = new QFrame(parent);
    name(*panel, objectName);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Sets the fill in the Window role and turns on its painting; the raised frame is drawn over
    // it.
    paintBackground(*panel, fill);
    panel->setGeometry(box);
    return panel;
}

}  // namespace velisca::ui
