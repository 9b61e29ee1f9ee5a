// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/figure_glyphs.hpp"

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
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u == u',') return 10;
    if (u == u'-') return 11;
    return -1;
}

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
    static QHash<QString, std::shared_ptr<const FigureGlyphs>> made;
    const QString key = font.key();
    const auto found = made.constFind(key);
    if (found != made.constEnd()) return *found;
    std::shared_ptr<FigureGlyphs> glyphs(new FigureGlyphs(font));
    if (!glyphs->take()) glyphs.reset();
    made.insert(key, glyphs);
    return glyphs;
}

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
    for (auto& row : kerning_) row.fill(unknown);
    takeEveryPairsKerning();
    const QFontMetricsF metrics(font_);
    ascent_ = metrics.ascent();
    descent_ = metrics.descent();
    const QFontMetrics whole(font_);
    lineHeight_ = qMax(whole.height(), whole.boundingRect(characters).height());
    return raw_.isValid();
}

namespace {

// Every ordered pair of n symbols once, as neighbours in a sequence of n * n + 1 (a de Bruijn
// sequence, its cycle opened by repeating its first symbol).
std::vector<std::size_t> everyPairOnce(std::size_t n)
{
    std::vector<std::size_t> sequence;
    std::vector<std::size_t> a(3, 0);
    // The standard construction through Lyndon words, for words of two symbols.
    const auto build = [&](auto&& self, std::size_t t, std::size_t p) -> void {
        if (t > 2) {
            if (2 % p == 0)
                for (std::size_t j = 1; j <= p; ++j) sequence.push_back(a[j]);
            return;
        }
        a[t] = a[t - p];
        self(self, t + 1, p);
        for (std::size_t j = a[t - p] + 1; j < n; ++j) {
            a[t] = j;
            self(self, t + 1, t);
        }
    };
    build(build, 1, 1);
    sequence.push_back(sequence.front());
    return sequence;
}

}  // namespace

// The kerning of every pair from one line that holds each pair once, laid out once, instead of a
// layout a pair: a pair's glyphs kern alike wherever it stands. Should the line not come out as
// one glyph a character in the figures' font, the pairs are laid out one by one as they come.
void FigureGlyphs::takeEveryPairsKerning()
{
    const std::vector<std::size_t> sequence = everyPairOnce(count);
    QString line;
    for (std::size_t figure : sequence) line += figureCharacters()[qsizetype(figure)];
    const QGlyphRun run = laidOut(line, font_);
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    if (!(run.rawFont() == raw_) || run.isRightToLeft() || std::size_t(indexes.size()) != sequence.size() ||
        positions.size() != indexes.size())
        return;
    for (std::size_t m = 0; m < sequence.size(); ++m)
        if (indexes[qsizetype(m)] != glyphs_[sequence[m]]) return;
    for (std::size_t m = 0; m + 1 < sequence.size(); ++m)
        kerning_[sequence[m]][sequence[m + 1]] =
            positions[qsizetype(m + 1)].x() - positions[qsizetype(m)].x() - advances_[sequence[m]];
}

qreal FigureGlyphs::kerning(std::size_t first, std::size_t second) const
{
    qreal& known = kerning_[first][second];
    if (known == unknown) {
        const QString& characters = figureCharacters();
        const QString pair = QString(characters[qsizetype(first)]) + characters[qsizetype(second)];
        const QGlyphRun run = laidOut(pair, font_);
        known = run.positions().size() == 2 ? run.positions()[1].x() - advances_[first] : 0;
    }
    return known;
}

bool FigureGlyphs::covers(QStringView text)
{
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (figureIndex(c) < 0) return false;
    return true;
}

// Each glyph of a text that covers() with its pen position from the text's start, where the text
// layout puts it: the advances and the kerning of the pairs before it added up.
template <typename Each>
void FigureGlyphs::forEachGlyph(QStringView text, Each&& each) const
{
    qreal at = 0;
    int previous = -1;
    for (QChar c : text) {
        const int i = figureIndex(c);
        if (previous >= 0) at += kerning(std::size_t(previous), std::size_t(i));
        each(std::size_t(i), at);
        at += advances_[std::size_t(i)];
        previous = i;
    }
}

qreal FigureGlyphs::advance(QStringView text) const
{
    qreal end = 0;
    forEachGlyph(text, [&](std::size_t figure, qreal at) { end = at + advances_[figure]; });
    return end;
}

qreal FigureGlyphs::width(QStringView text) const
{
    return advance(text) + overhangs_[std::size_t(figureIndex(text.back()))];
}

void FigureGlyphs::draw(QPainter& painter, qreal x, qreal y, QStringView text) const
{
    QVarLengthArray<quint32, 32> indexes;
    QVarLengthArray<QPointF, 32> positions;
    forEachGlyph(text, [&](std::size_t figure, qreal at) {
        indexes.append(glyphs_[figure]);
        positions.append(QPointF(at, 0));
    });
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setRawData(indexes.constData(), positions.constData(), int(indexes.size()));
    // The text layout starts its run at a position of whole 64ths of a pixel.
    painter.drawGlyphRun(QPointF(qRound(x * 64) / 64.0, qRound(y * 64) / 64.0), run);
}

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
        std::rotate(cellSets_.begin(), found, found + 1);
    }
    return *cellSets_.front();
}

// Glyphs drawn together on an image of the ground's colour, each at its whole pixels from the first
// and at the same 64ths of a pixel as in the text, so that they are rasterised and blended exactly
// as there: the pixels they changed.
FigureGlyphs::Cell FigureGlyphs::drawCell(const CellSet& set, std::span<const Placing> glyphs) const
{
    QVarLengthArray<quint32, 8> indexes;
    QVarLengthArray<QPointF, 8> positions;
    QRectF bounds;
    for (const Placing& g : glyphs) {
        const qreal at = g.baseX - glyphs.front().baseX + g.phaseX / 64.0;
        indexes.append(glyphs_[g.figure]);
        positions.append(QPointF(at, 0));
        bounds |= raw_.boundingRect(glyphs_[g.figure]).translated(at, 0);
    }
    const int left = int(std::floor(bounds.left())) - 2;
    const int top = int(std::floor(bounds.top())) - 2;
    QImage image(int(std::ceil(bounds.right())) + 3 - left, int(std::ceil(bounds.bottom())) + 3 - top, set.format);
    image.fill(set.ground);
    {
        QPainter painter(&image);
        painter.setPen(QColor::fromRgba(set.pen));
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setRawData(indexes.constData(), positions.constData(), int(indexes.size()));
        painter.drawGlyphRun(QPointF(-left, -top + set.phaseY / 64.0), run);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != set.ground) ink |= QRect(x, y, 1, 1);
    }
    return {ink.isEmpty() ? QImage() : image.copy(ink), QPoint(left, top) + ink.topLeft()};
}

const FigureGlyphs::Cell& FigureGlyphs::cell(CellSet& set, const Placing& glyph) const
{
    std::unique_ptr<Cell>& kept = set.cells[glyph.figure][std::size_t(glyph.phaseX)];
    if (!kept) kept = std::make_unique<Cell>(drawCell(set, std::span(&glyph, 1)));
    return *kept;
}

// Glyphs whose pixels meet (a comma under the foot of a seven) are blended one over the other
// as the text draws them, and kept together.
const FigureGlyphs::Cell& FigureGlyphs::groupCell(CellSet& set, std::span<const Placing> glyphs) const
{
    std::vector<int> key;
    for (const Placing& g : glyphs) key.insert(key.end(), {int(g.figure), g.baseX - glyphs.front().baseX, g.phaseX});
    auto found = set.groups.find(key);
    if (found == set.groups.end()) found = set.groups.emplace(std::move(key), drawCell(set, glyphs)).first;
    return found->second;
}

bool FigureGlyphs::compose(QImage& image, qreal x, qreal y, QStringView text, QRgb pen, const QRect& clip,
                           const QRect& oneColour) const
{
    if (image.depth() != 32 || image.devicePixelRatio() != 1.0) return false;
    const QRect within = clip & image.rect();
    if (within.isEmpty()) return true;
    // The run's start as draw() rounds it, each glyph's pen position as the painter adds it up.
    const qreal startX = qRound(x * 64) / 64.0, startY = qRound(y * 64) / 64.0;
    if (startX < 0 || startY < 0) return false;
    const int baseY = int(std::floor(startY));
    const int phaseY = qRound((startY - baseY) * 64);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto rowOf = [&](int row) { return reinterpret_cast<QRgb*>(bits + row * stride); };

    QVarLengthArray<Placing, 32> glyphs;
    forEachGlyph(text, [&](std::size_t figure, qreal at) {
        const qreal penX = startX + at;
        int baseX = int(std::floor(penX));
        int phaseX = qRound((penX - baseX) * 64);
        if (phaseX == 64) {
            ++baseX;
            phaseX = 0;
        }
        glyphs.append({figure, baseX, phaseX});
    });
    if (glyphs.isEmpty()) return true;
    // The colour under the first glyph's pen position, or failing that the clip's corner.
    QPoint probe(glyphs.front().baseX, baseY);
    if (!within.contains(probe)) probe = within.topLeft();
    const QRgb ground = rowOf(probe.y())[probe.x()];
    CellSet& set = cellSet(pen, ground, image.format(), phaseY);

    QVarLengthArray<QRect, 32> boxes;
    for (const Placing& g : glyphs) {
        const Cell& single = cell(set, g);
        boxes.append(single.pixels.isNull() ? QRect()
                                            : QRect(QPoint(g.baseX, baseY) + single.offset, single.pixels.size()));
    }
    struct Placed {
        const Cell* cell;
        QPoint origin;  // of the cell's pixels in the image
        QRect place;    // the part of them within the clip
    };
    QVarLengthArray<Placed, 32> placed;
    for (qsizetype first = 0; first < glyphs.size();) {
        qsizetype end = first + 1;
        QRect reach = boxes[first];
        while (end < glyphs.size() && !boxes[end].isNull() && !reach.isNull() && reach.intersects(boxes[end]))
            reach |= boxes[end++];
        const Placing& lead = glyphs[first];
        const Cell& drawn = end == first + 1
                                ? cell(set, lead)
                                : groupCell(set, std::span(glyphs.constData() + first, std::size_t(end - first)));
        first = end;
        if (drawn.pixels.isNull()) continue;
        const QPoint origin = QPoint(lead.baseX, baseY) + drawn.offset;
        const QRect place = QRect(origin, drawn.pixels.size()) & within;
        if (place.isEmpty()) continue;
        for (const Placed& p : placed)
            if (p.place.intersects(place)) return false;
        const bool known = oneColour.contains(place);
        for (int row = place.top(); !known && row <= place.bottom(); ++row) {
            const QRgb* pixels = rowOf(row);
            for (int col = place.left(); col <= place.right(); ++col)
                if (pixels[col] != ground) return false;
        }
        placed.append({&drawn, origin, place});
    }
    for (const Placed& p : placed) {
        const uchar* from = p.cell->pixels.constBits();
        const qsizetype fromStride = p.cell->pixels.bytesPerLine();
        const std::size_t bytes = std::size_t(p.place.width()) * sizeof(QRgb);
        for (int row = p.place.top(); row <= p.place.bottom(); ++row)
            std::memcpy(rowOf(row) + p.place.left(),
                        reinterpret_cast<const QRgb*>(from + (row - p.origin.y()) * fromStride) +
                            (p.place.left() - p.origin.x()),
                        bytes);
    }
    return true;
}

}  // namespace velisca::ui
