// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/figure_box.hpp"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "ui/widgets/board_canvas.hpp"
#include "ui/widgets/figure_glyphs.hpp"
#include "ui/widgets/picture.hpp"
#include "ui/widgets/shape.hpp"

namespace velisca::ui {

namespace {

// The gaps an edit box keeps between its contents and the line of its text.
constexpr int horizontalMargin = 2;

}  // namespace

FigureBox::FigureBox(QWidget* parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // On the board's canvas a new figure, or a figure scrolled or selected, repaints the box's place.
    const auto repaint = [this] {
        canvasShown_ = false;
        if (updatesEnabled() || repaintAsked_) return;
        repaintAsked_ = true;
        repaintInPlace(*this);
    };
    connect(this, &QLineEdit::textChanged, this, repaint);
    connect(this, &QLineEdit::cursorPositionChanged, this, repaint);
    connect(this, &QLineEdit::selectionChanged, this, repaint);
}

void FigureBox::surroundingsChanged()
{
    canvasShown_ = false;
    underlayFresh_ = false;
    repaintAsked_ = false;
}

void FigureBox::changeEvent(QEvent* event)
{
    surroundingsChanged();
    QLineEdit::changeEvent(event);
}

namespace {

// The events after which the box's kept pictures may no longer be its look.
bool changesTheLook(QEvent::Type type)
{
    switch (type) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::StyleChange:
    case QEvent::ParentChange:
    case QEvent::Polish: return true;
    default: return false;
    }
}

// The events the box handles by where its text stands.
bool placesTheCursor(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::InputMethodQuery: return true;
    default: return false;
    }
}

}  // namespace

bool FigureBox::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (changesTheLook(type)) surroundingsChanged();
    if (placesTheCursor(type) && !paintedAsBox_) paintAsBoxOnce();
    return QLineEdit::event(event);
}

// Painted as a box, so that the box knows where its text stands; on the canvas, where the box
// gets no paint event, onto a picture that is thrown away.
void FigureBox::paintAsBoxOnce()
{
    paintingAsBox_ = true;
    if (updatesEnabled()) {
        repaint();
    } else {
        QPixmap scratch(size() * devicePixelRatioF());
        scratch.setDevicePixelRatio(devicePixelRatioF());
        render(&scratch, QPoint(), QRegion(), RenderFlags());
    }
    paintingAsBox_ = false;
}

namespace {

// The pixels of the picture a painter paints on, when it is an image.
QImage::Format imageFormatOf(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device)->format()
                                                           : QImage::Format_Invalid;
}

}  // namespace

void FigureBox::paintOnCanvas(QPainter& painter)
{
    repaintAsked_ = false;
    // A box repainted for what changed around it, its own figure unchanged.
    if (canvasShown_ && !paintingAsBox_ && text() == shownLook_.text && shownLook_.format == imageFormatOf(painter)) {
        painter.drawImage(0, 0, shown_);
        return;
    }
    if (!paintingAsBox_ && drawFigure(&painter)) {
        paintedAsBox_ = false;
        return;
    }
    painter.save();
    render(&painter, QPoint(), QRegion(), RenderFlags());
    painter.restore();
}

void FigureBox::paintEvent(QPaintEvent* event)
{
    repaintAsked_ = false;
    if (!paintingAsBox_ && drawFigure(nullptr)) {
        paintedAsBox_ = false;
        return;
    }
    QPainter(this).drawPixmap(0, 0, underlay());
    QLineEdit::paintEvent(event);
    paintedAsBox_ = true;
}

// The underlay with the box's panel drawn over it, kept for the panel's state and colours.
const QPixmap& FigureBox::panelled(const QStyleOptionFrame& panel)
{
    const QPixmap& under = underlay();
    const PanelLook look{int(panel.state), panel.palette.cacheKey(), under.cacheKey()};
    if (panelled_.isNull() || look != panelledLook_) {
        panelled_ = under.copy();
        QPainter onPanel(&panelled_);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &onPanel, this);
        panelledLook_ = look;
    }
    return panelled_;
}

namespace {

// Whether every pixel of the image within the rectangle has the one colour.
bool oneColour(const QImage& image, const QRect& within)
{
    const QRect r = within & image.rect();
    if (r.isEmpty() || image.depth() != 32) return false;
    const QRgb colour = reinterpret_cast<const QRgb*>(image.constScanLine(r.top()))[r.left()];
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (row[x] != colour) return false;
    }
    return true;
}

}  // namespace

// On the canvas, a figure is drawn into a copy of the panel in the pixels of the board's own
// picture and the copy is painted whole; the figure's glyphs are copied in from those drawn before.
bool FigureBox::composeOnCanvas(QPainter& painter, const QStyleOptionFrame& panel, const QRect& contents,
                                const QRect& line, QPointF start, const QString& shown)
{
    // The figures stand on the line of text, where the panel is mostly of its one colour.
    const QRect plainWithin = line & contents;
    const QImage::Format format = imageFormatOf(painter);
    const QTransform placed = painter.deviceTransform();
    if (format == QImage::Format_Invalid || placed.type() > QTransform::TxTranslate ||
        placed.dx() != std::floor(placed.dx()) || placed.dy() != std::floor(placed.dy()))
        return false;
    const QPixmap& under = panelled(panel);
    const ShownLook look{shown, palette().text().color().rgba(), under.cacheKey(), start, format};
    if (shown_.isNull() || look != shownLook_) {
        if (panelImageOf_ != std::pair(look.panel, format)) {
            panelImage_ = under.toImage().convertToFormat(format);
            panelImageOf_ = {look.panel, format};
            panelPlain_ = oneColour(panelImage_, plainWithin) ? plainWithin : QRect();
        }
        if (shown_.size() == panelImage_.size() && shown_.format() == format &&
            shown_.bytesPerLine() == panelImage_.bytesPerLine())
            std::memcpy(shown_.bits(), panelImage_.constBits(), std::size_t(panelImage_.sizeInBytes()));
        else
            shown_ = panelImage_.copy();
        shownLook_ = {};
        if (!figures_->compose(shown_, start.x(), start.y(), shown, look.pen, contents, panelPlain_)) return false;
        shownLook_ = look;
    }
    // Kept while nothing changes, unless what lies beneath is drawn again at every painting.
    canvasShown_ = underlayKept_;
    painter.drawImage(0, 0, shown_);
    return true;
}

const QPixmap& FigureBox::underlay()
{
    // On the canvas the box is told when anything around it moves or changes.
    if (underlayFresh_ && underlayKept_ && !updatesEnabled()) return underlay_;
    std::vector<Beneath> beneath = controlsBeneath();
    // Only pictures and shapes keep their look where they stand. Over anything else (a vehicle
    // passing under the box) the underlay is drawn again at every painting, and the box is not
    // opaque, so that the board repaints what changes under its corners.
    const bool fixed = std::all_of(beneath.begin(), beneath.end(), [](const Beneath& b) {
        return b.holder || dynamic_cast<const Picture*>(b.control) || dynamic_cast<const Shape*>(b.control);
    });
    beneath.push_back({this, QRect(mapTo(window(), QPoint(0, 0)), size()), false});
    const qint64 background = window()->palette().cacheKey();
    if (!underlayKept_ || beneath != underlayOf_ || background != underlayBackground_ ||
        underlay_.devicePixelRatio() != devicePixelRatioF())
        renderUnderlay(beneath);
    underlayBackground_ = background;
    underlayKept_ = fixed;
    underlayOf_ = std::move(beneath);
    underlayFresh_ = !updatesEnabled();
    // On the board's canvas the box is not opaque to Qt, which would leave its place out.
    const bool opaque = fixed && updatesEnabled();
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque) setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    return underlay_;
}

// In the order they are painted: the window, then on each level down to the box the controls
// painted before it whose place meets the box's, and the group that holds the box.
std::vector<FigureBox::Beneath> FigureBox::controlsBeneath()
{
    QWidget* window = this->window();
    const QRect box(mapTo(window, QPoint(0, 0)), size());
    std::vector<Beneath> beneath{{window, window->rect(), true}};
    std::vector<QWidget*> holders;
    for (QWidget* w = this; w != window; w = w->parentWidget()) holders.insert(holders.begin(), w);
    QWidget* level = window;
    for (QWidget* next : holders) {
        const QPoint levelAt = level->mapTo(window, QPoint(0, 0));
        for (QObject* child : level->children()) {
            if (child == next) break;
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !w->isVisible()) continue;
            const QRect place = w->geometry().translated(levelAt);
            if (place.intersects(box)) beneath.push_back({w, place, false});
        }
        if (next != this) beneath.push_back({next, next->geometry().translated(levelAt), true});
        level = next;
    }
    return beneath;
}

namespace {

// The background of a window or of a group holding the box, as Qt paints it under what they
// hold. Their own painting is left out: the board's is its canvas, which paints the box itself.
void paintHolderBackground(QWidget& holder, QPainter& painter, const QRect& place)
{
    const QBrush fill = holder.palette().brush(holder.backgroundRole());
    if (holder.isWindow() && !(holder.autoFillBackground() && fill.isOpaque())) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(place, holder.palette().brush(QPalette::Window));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (holder.autoFillBackground()) painter.fillRect(place, fill);
}

// Renders the part of a control that lies within box (in window coordinates) where it lies in
// the box, with the controls it holds; at is the control's place on the window. A region given
// to render starts at the target offset. Qt renders none of the controls a quiet control holds
// (one the board's canvas paints): they are rendered one by one.
void renderWithin(QWidget& control, QPainter& painter, QPoint at, const QRect& box)
{
    const QRect source = box.translated(-at) & control.rect();
    if (source.isEmpty()) return;
    const QPoint target = source.topLeft() + at - box.topLeft();
    if (control.updatesEnabled()) {
        control.render(&painter, target, QRegion(source), QWidget::DrawChildren);
        return;
    }
    control.render(&painter, target, QRegion(source), QWidget::RenderFlags());
    for (QObject* child : control.children()) {
        auto* part = qobject_cast<QWidget*>(child);
        if (part && !part->isWindow() && part->isVisible()) renderWithin(*part, painter, at + part->pos(), box);
    }
}

}  // namespace

// The window's background and each group holding the box without what they hold, the controls
// under the box with theirs.
void FigureBox::renderUnderlay(const std::vector<Beneath>& beneath)
{
    const qreal ratio = devicePixelRatioF();
    underlay_ = QPixmap(size() * ratio);
    underlay_.setDevicePixelRatio(ratio);
    underlay_.fill(Qt::transparent);
    QPainter painter(&underlay_);
    const QRect box(mapTo(window(), QPoint(0, 0)), size());
    for (const Beneath& b : beneath) {
        if (b.control == this) continue;
        if (b.holder)
            paintHolderBackground(*b.control, painter, b.place.translated(-box.topLeft()));
        else
            renderWithin(*b.control, painter, b.place.topLeft(), box);
    }
}

// The box's panel, then the figure where the box's own painting puts a text that fits: on the
// line of the font's height centred in the contents, aligned on it as the box aligns its text.
bool FigureBox::drawFigure(QPainter* canvas)
{
    const QString shown = text();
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
    int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    if (aligned & Qt::AlignTop)
        top = contents.y() + 1;
    else if (aligned & Qt::AlignBottom)
        top = contents.y() + contents.height() - lineHeight - 1;
    const QRect line(contents.x() + horizontalMargin, top, contents.width() - 2 * horizontalMargin, lineHeight);
    // A figure wider than the line shows its start, as the box shows it with the cursor at the
    // start after a figure it drew itself; after one the box drew, the box draws it once more.
    const int widthUsed = qRound(glyphs->width(shown)) + 1;
    if (widthUsed > line.width() && paintedAsBox_) return false;
    int scroll = 0;
    if (widthUsed > line.width())
        scroll = 0;
    else if (aligned & Qt::AlignRight)
        scroll = widthUsed - line.width() + 1;
    else if (aligned & Qt::AlignHCenter)
        scroll = (widthUsed - line.width()) / 2;

    const QPointF start(line.x() - scroll, line.y() + glyphs->ascent());
    if (canvas && composeOnCanvas(*canvas, panel, contents, line, start, shown)) return true;
    std::optional<QPainter> own;
    QPainter& painter = canvas ? *canvas : own.emplace(this);
    if (canvas) painter.save();
    painter.drawPixmap(0, 0, panelled(panel));
    // On the canvas, within the part of the board being painted.
    painter.setClipRect(contents, canvas ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setPen(palette().text().color());
    glyphs->draw(painter, start.x(), start.y(), shown);
    if (canvas) painter.restore();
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
