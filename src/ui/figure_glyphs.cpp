#include "ui/figure_glyphs.hpp"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>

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
    run.setRawData(indexes.constData(), positions.constData(), int(indexes.size()));
    // The text layout starts its run at a position of whole 64ths of a pixel.
    painter.drawGlyphRun(QPointF(qRound(x * 64) / 64.0, qRound(y * 64) / 64.0), run);
}

}  // namespace velisca::ui
