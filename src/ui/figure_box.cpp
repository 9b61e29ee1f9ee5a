/*
 * Paints a figure from cached glyphs when the box is in a plain enough state, and otherwise leaves
 * the painting to QLineEdit. paintEvent tries drawFigure first and records which way was taken.
 * Before an event that needs the text's place, event() forces one ordinary painting if the last
 * was from glyphs.
 */
#include "ui/figure_box.hpp"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/figure_glyphs.hpp"

namespace velisca::ui {

namespace {

// The gaps an edit box keeps between its contents and the line of its text.
constexpr int horizontalMargin = 2;

}  // namespace

FigureBox::FigureBox(QWidget* parent) : QLineEdit(parent) {}

bool FigureBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::InputMethodQuery:
        if (!paintedAsBox_) {
            paintingAsBox_ = true;
            // repaint() paints at once, where update() would come only after the base class had
            // handled the event. The flag around it makes paintEvent skip the glyphs.
            repaint();
            paintingAsBox_ = false;
        }
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void FigureBox::paintEvent(QPaintEvent* event)
{
    if (!paintingAsBox_ && drawFigure()) {
        paintedAsBox_ = false;
        return;
    }
    QLineEdit::paintEvent(event);
    paintedAsBox_ = true;
}

// The box's panel, then the figure where the box's own painting puts a text that fits: on the
// line of the font's height centred in the contents, aligned on it as the box aligns its text.
bool FigureBox::drawFigure()
{
    const QString shown = text();
    // Each of these states needs something the glyphs do not give, such as a selection, a scrolled
    // text, a mask or a scaled screen.
    if (!isReadOnly() || hasSelectedText() || cursorPosition() != 0 || echoMode() != QLineEdit::Normal ||
        !inputMask().isEmpty() || layoutDirection() != Qt::LeftToRight || !textMargins().isNull() ||
        devicePixelRatioF() != 1.0 || !FigureGlyphs::covers(shown))
        return false;
    const FigureGlyphs* glyphs = figureGlyphs();
    if (!glyphs) return false;

    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int lineHeight = glyphs->lineHeight();
    const Qt::Alignment aligned = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    // An odd gap rounds downwards on the screen: 20 pixels of contents and a line of 15 put the
    // top at 3.
    int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    if (aligned & Qt::AlignTop) top = contents.y() + 1;
    else if (aligned & Qt::AlignBottom) top = contents.y() + contents.height() - lineHeight - 1;
    const QRect line(contents.x() + horizontalMargin, top, contents.width() - 2 * horizontalMargin, lineHeight);
    const int widthUsed = qRound(glyphs->width(shown)) + 1;
    if (widthUsed > line.width()) return false;
    int scroll = 0;
    // A text that fits gives a scroll of zero or less in most cases, which moves it right: 30
    // pixels used of 50 give -19 here and -10 when centred.
    if (aligned & Qt::AlignRight) scroll = widthUsed - line.width() + 1;
    else if (aligned & Qt::AlignHCenter) scroll = (widthUsed - line.width()) / 2;

    // All refusals come before this point, so a false return has painted nothing.
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(contents);
    painter.setPen(palette().text().color());
    glyphs->draw(painter, line.x() - scroll, line.y() + glyphs->ascent(), shown);
    return true;
}

const FigureGlyphs* FigureBox::figureGlyphs()
{
    if (!figures_ || figuresFont_ != font()) {
        figuresFont_ = font();
        figures_ = FigureGlyphs::of(figuresFont_);
    }
    return figures_.get();
}

}  // namespace velisca::ui
