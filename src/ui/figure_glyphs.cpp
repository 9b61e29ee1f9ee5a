/*
 * Measures and draws short figures made of digits, commas and minus signs without a text layout
 * for each. of() builds one set per font, for which take() records glyphs, advances and overhangs;
 * kerning is measured when a pair is first met. draw() hands a glyph run to a painter, while
 * compose() copies ready-made pixels into an image. Those pixels come from cells, kept by colours,
 * image format and fraction of a pixel. Texts to be measured or drawn must first pass covers().
 */
#include "ui/figure_glyphs.hpp"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace velisca::ui {

namespace {

// The place of a figure character among the glyphs, or -1.
int figureIndex(QChar c)
{
    const char16_t u = c.unicode();
    // The indexes follow the order of figureCharacters(), and the two must change together.
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u == u',') return 10;
    if (u == u'-') return 11;
    return -1;
}

// Position in this string is the index into the glyphs, advances, overhangs and kerning.
const QString& figureCharacters()
{
    static const QString characters = QStringLiteral("0123456789,-");
    return characters;
}

// The glyph run of a short text as the text layout gives it; empty when it takes more than one
// run (another font, another direction).
QGlyphRun laidOut(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.size() == 1 ? runs.front() : QGlyphRun();
}

}  // namespace

std::shared_ptr<const FigureGlyphs> FigureGlyphs::of(const QFont& font)
{
    // The sets are kept for the life of the program. The map has no lock, so calls must not
    // overlap between threads.
    static QHash<QString, std::shared_ptr<const FigureGlyphs>> made;
    const QString key = font.key();
    const auto found = made.constFind(key);
    if (found != made.constEnd()) return *found;
    std::shared_ptr<FigureGlyphs> glyphs(new FigureGlyphs(font));
    // A font that cannot be used is stored as null, so that it is not measured again at each call.
    if (!glyphs->take()) glyphs.reset();
    made.insert(key, glyphs);
    return glyphs;
}

// Succeeds only if each character gives a single left-to-right glyph and all come from one raw
// font, because a text is later drawn as one run with one font.
bool FigureGlyphs::take()
{
    const QString& characters = figureCharacters();
    for (std::size_t i = 0; i < count; ++i) {
        const QString single(characters[qsizetype(i)]);
        const QGlyphRun run = laidOut(single, font_);
        if (run.glyphIndexes().size() != 1 || run.isRightToLeft()) return false;
        if (i == 0)
            raw_ = run.rawFont();
        else if (!(run.rawFont() == raw_))
            return false;
        glyphs_[i] = run.glyphIndexes().front();
        advances_[i] = raw_.advancesForGlyphIndexes(QList<quint32>{glyphs_[i]}).front().x();
        // A glyph that reaches past its advance widens the text when it comes last.
        QTextLayout layout(single, font_);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        overhangs_[i] = line.naturalTextWidth() - advances_[i];
    }
    // Pairs are measured on demand; the marker tells a pair not yet measured from one with a
    // kerning of 0.
    for (auto& row : kerning_) row.fill(unknown);
    const QFontMetricsF metrics(font_);
    ascent_ = metrics.ascent();
    descent_ = metrics.descent();
    const QFontMetrics whole(font_);
    lineHeight_ = qMax(whole.height(), whole.boundingRect(characters).height());
    return raw_.isValid();
}

qreal FigureGlyphs::kerning(std::size_t first, std::size_t second) const
{
    qreal& known = kerning_[first][second];
    if (known == unknown) {
        const QString& characters = figureCharacters();
        const QString pair = QString(characters[qsizetype(first)]) + characters[qsizetype(second)];
        const QGlyphRun run = laidOut(pair, font_);
        // The kerning is how far the second glyph stands from the end of the first one's advance:
        // a position of 7.5 after an advance of 8 gives -0.5. A pair not laid out as one run of
        // two glyphs counts as 0.
        known = run.positions().size() == 2 ? run.positions()[1].x() - advances_[first] : 0;
    }
    return known;
}

bool FigureGlyphs::covers(QStringView text)
{
    // An empty text is refused because width() reads its last character.
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (figureIndex(c) < 0) return false;
    return true;
}

// The text must be covered: an index of -1 would become a huge one in the arrays.
qreal FigureGlyphs::advance(QStringView text) const
{
    qreal sum = 0;
    int previous = -1;
    for (QChar c : text) {
        const int i = figureIndex(c);
        if (previous >= 0) sum += kerning(std::size_t(previous), std::size_t(i));
        sum += advances_[std::size_t(i)];
        previous = i;
    }
    return sum;
}

qreal FigureGlyphs::width(QStringView text) const
{
    // Only the last glyph's overhang counts; within the text, advances and kerning alone set the
    // places.
    return advance(text) + overhangs_[std::size_t(figureIndex(text.back()))];
}

void FigureGlyphs::draw(QPainter& painter, qreal x, qreal y, QStringView text) const
{
    QVarLengthArray<quint32, 32> indexes;
    QVarLengthArray<QPointF, 32> positions;
    qreal at = 0;
    int previous = -1;
    for (QChar c : text) {
        const int i = figureIndex(c);
        if (previous >= 0) at += kerning(std::size_t(previous), std::size_t(i));
        indexes.append(glyphs_[std::size_t(i)]);
        positions.append(QPointF(at, 0));
        at += advances_[std::size_t(i)];
        previous = i;
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    // The run refers to these arrays without copying them, so they must live until it is drawn.
    run.setRawData(indexes.constData(), positions.constData(), int(indexes.size()));
    // The text layout starts its run at a position of whole 64ths of a pixel.
    painter.drawGlyphRun(QPointF(qRound(x * 64) / 64.0, qRound(y * 64) / 64.0), run);
}

// Finds or makes the set for these colours, format and vertical fraction, and keeps the last one
// used at the front, where the search starts. The sets are held by pointer, so reordering the
// vector does not move them.
FigureGlyphs::CellSet& FigureGlyphs::cellSet(QRgb pen, QRgb ground, QImage::Format format, int phaseY) const
{
    const auto found = std::find_if(cellSets_.begin(), cellSets_.end(), [&](const std::unique_ptr<CellSet>& set) {
        return set->pen == pen && set->ground == ground && set->format == format && set->phaseY == phaseY;
    });
    if (found == cellSets_.end()) {
        auto made = std::make_unique<CellSet>();
        made->pen = pen;
        made->ground = ground;
        made->format = format;
        made->phaseY = phaseY;
        cellSets_.insert(cellSets_.begin(), std::move(made));
    } else if (found != cellSets_.begin()) {
        // Moves the found set to the front and keeps the order of the others: A B C with C found
        // becomes C A B.
        std::rotate(cellSets_.begin(), found, found + 1);
    }
    return *cellSets_.front();
}

// The glyph drawn alone on an image of the ground's colour, its pen position at the same 64ths
// of a pixel as in the text, so that it is rasterised and blended exactly as there.
const FigureGlyphs::Cell& FigureGlyphs::cell(CellSet& set, std::size_t figure, int phaseX) const
{
    // A reference to the slot itself, so that the cell made below is kept for later calls.
    std::unique_ptr<Cell>& kept = set.cells[figure][std::size_t(phaseX)];
    if (kept) return *kept;
    const quint32 glyph = glyphs_[figure];
    const QRectF bounds = raw_.boundingRect(glyph);
    // Leaves a margin around the glyph's bounds for smoothing and for the fraction of a pixel.
    // Bounds from -0.3 to 7.2 give a left of -3 and a width of 14.
    const int left = int(std::floor(bounds.left())) - 2;
    const int top = int(std::floor(bounds.top())) - 2;
    QImage image(int(std::ceil(bounds.right())) + 3 - left, int(std::ceil(bounds.bottom())) + 3 - top, set.format);
    image.fill(set.ground);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setPen(QColor::fromRgba(set.pen));
        const QPointF origin(0, 0);
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setRawData(&glyph, &origin, 1);
        painter.drawGlyphRun(QPointF(-left + phaseX / 64.0, -top + set.phaseY / 64.0), run);
    }
    // What the glyph changed.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != set.ground) ink |= QRect(x, y, 1, 1);
    }
    // Cut down to the changed pixels, with their offset from the whole pixel of the pen position.
    // A glyph that changed nothing keeps a null image, which compose() skips.
    kept = std::make_unique<Cell>(Cell{ink.isEmpty() ? QImage() : image.copy(ink), QPoint(left, top) + ink.topLeft()});
    return *kept;
}

// Returns true when the text is in the image, or when none of it could be, the clip being empty.
// On false no pixel has changed, and the text still has to be drawn another way. Colours are
// compared and copied as whole 32-bit pixels, hence the test of the depth.
bool FigureGlyphs::compose(QImage& image, qreal x, qreal y, QStringView text, QRgb pen, const QRect& clip) const
{
    if (image.depth() != 32 || image.devicePixelRatio() != 1.0) return false;
    const QRect within = clip & image.rect();
    if (within.isEmpty()) return true;
    // The run's start as draw() rounds it, each glyph's pen position as the painter adds it up.
    const qreal startX = qRound(x * 64) / 64.0, startY = qRound(y * 64) / 64.0;
    if (startX < 0 || startY < 0) return false;
    const int baseY = int(std::floor(startY));
    // The start is already in whole 64ths, so the fraction stays within 0 to 63: 12.25 gives row
    // 12 and 16.
    const int phaseY = qRound((startY - baseY) * 64);
    // bits() may detach the image from a shared copy, so it is called once, before any row is read
    // or written.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto rowOf = [&](int row) { return reinterpret_cast<QRgb*>(bits + row * stride); };

    struct Placed {
        const Cell* cell;
        QPoint origin;  // of the cell's pixels in the image
        QRect place;    // the part of them within the clip
    };
    QVarLengthArray<Placed, 32> placed;
    CellSet* set = nullptr;
    QRgb ground = 0;
    qreal at = 0;
    int previous = -1;
    for (QChar c : text) {
        const int i = figureIndex(c);
        if (previous >= 0) at += kerning(std::size_t(previous), std::size_t(i));
        previous = i;
        const qreal penX = startX + at;
        at += advances_[std::size_t(i)];
        int baseX = int(std::floor(penX));
        int phaseX = qRound((penX - baseX) * 64);
        // The pen position is not rounded to 64ths: 5.995 gives 63.68, rounded to 64, which is the
        // next pixel with a fraction of 0.
        if (phaseX == 64) {
            ++baseX;
            phaseX = 0;
        }
        if (!set) {
            // The colour under the first glyph's pen position, or failing that the clip's corner.
            QPoint probe(baseX, baseY);
            if (!within.contains(probe)) probe = within.topLeft();
            // One ground colour serves the whole text; the test of the pixels below refuses an
            // image where it does not hold.
            ground = rowOf(probe.y())[probe.x()];
            set = &cellSet(pen, ground, image.format(), phaseY);
        }
        const Cell& glyph = cell(*set, std::size_t(i), phaseX);
        if (glyph.pixels.isNull()) continue;
        const QPoint origin = QPoint(baseX, baseY) + glyph.offset;
        const QRect place = QRect(origin, glyph.pixels.size()) & within;
        if (place.isEmpty()) continue;
        // Cells are copied with their ground, so one overlapping another would wipe out part of
        // it.
        for (const Placed& p : placed)
            if (p.place.intersects(place)) return false;
        // The cell was blended on this one colour, so each pixel it replaces must have it.
        for (int row = place.top(); row <= place.bottom(); ++row) {
            const QRgb* pixels = rowOf(row);
            for (int col = place.left(); col <= place.right(); ++col)
                if (pixels[col] != ground) return false;
        }
        placed.append({&glyph, origin, place});
    }
    // Copying starts only once all glyphs have passed, so that a refusal never leaves half a text.
    for (const Placed& p : placed) {
        const uchar* from = p.cell->pixels.constBits();
        const qsizetype fromStride = p.cell->pixels.bytesPerLine();
        const std::size_t bytes = std::size_t(p.place.width()) * sizeof(QRgb);
        // Rows and columns are counted from the cell's origin, which skips what the clip cuts off:
        // an origin at column 10 and a place starting at 12 begin with the cell's third pixel.
        for (int row = p.place.top(); row <= p.place.bottom(); ++row)
            std::memcpy(rowOf(row) + p.place.left(),
                        reinterpret_cast<const QRgb*>(from + (row - p.origin.y()) * fromStride) +
                            (p.place.left() - p.origin.x()),
                        bytes);
    }
    return true;
}

}  // namespace velisca::ui
