// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QStringView>
#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

class QPainter;

namespace velisca::ui {

// The glyphs of the figures the board shows (digits, the comma and the minus) in one font, with
// their advances and the kerning of each pair, taken from the text layout of single characters
// and pairs. A figure is then measured by adding and drawn as one run of glyphs, exactly where
// the text layout would place them, without laying out or shaping its text again: the board's
// figures change every day, and laying them out was most of the cost of showing them.
class FigureGlyphs {
public:
    // The figures of a font, made once per font; none when a figure character is missing from
    // the font or is drawn from another one.
    static std::shared_ptr<const FigureGlyphs> of(const QFont& font);

    // Whether every character of the text is a figure character.
    static bool covers(QStringView text);

    // The width of the text as a line of text layout measures it: its advances and kerning added,
    // and whatever its last glyph reaches past its advance.
    qreal width(QStringView text) const;
    // Its advances and kerning alone, by which a line aligns the text.
    qreal advance(QStringView text) const;

    // Draws a text that covers() as the text layout does, its left edge at x and its baseline at
    // y, with the painter's pen.
    void draw(QPainter& painter, qreal x, qreal y, QStringView text) const;

    // Draws the text into an image exactly as draw() would with a pen of that colour, within
    // clip: each glyph is blended once over the colour it lands on, kept, and from then on copied
    // into place, which costs a fraction of blending it again. That holds only where all the
    // glyphs land on one colour and no two of them touch the same pixel; otherwise, or when the
    // text would not start right of and below the image's corner, nothing is drawn and the answer
    // is false. A caller that knows a part of the image to be all of one colour says so, and the
    // pixels of the glyphs within it are not looked at one by one.
    bool compose(QImage& image, qreal x, qreal y, QStringView text, QRgb pen, const QRect& clip,
                 const QRect& oneColour = {}) const;

    qreal ascent() const { return ascent_; }
    qreal descent() const { return descent_; }
    // The height an edit box gives a line of figures: its font's height or the height of the
    // figures' bounding box, whichever is larger.
    int lineHeight() const { return lineHeight_; }

private:
    static constexpr std::size_t count = 12;
    static constexpr qreal unknown = -1e9;

    // A glyph blended over one colour: the pixels it changed, and where they lie from the pixel
    // its pen position falls in.
    struct Cell {
        QImage pixels;
        QPoint offset;
    };
    // The cells of one pen over one ground, in one pixel format and at one vertical phase: for
    // each figure, by the 64ths of a pixel its pen position falls at.
    struct CellSet {
        QRgb pen, ground;
        QImage::Format format;
        int phaseY;
        std::array<std::array<std::unique_ptr<Cell>, 64>, count> cells;
        // Glyphs kept together, by figure, whole pixels from the first and 64ths, glyph by glyph.
        std::map<std::vector<int>, Cell> groups;
    };
    // Where a glyph of a text falls: its pen position's whole pixel and 64ths of a pixel.
    struct Placing {
        std::size_t figure;
        int baseX;
        int phaseX;
    };

    explicit FigureGlyphs(const QFont& font) : font_(font) {}
    bool take();
    void takeEveryPairsKerning();
    qreal kerning(std::size_t first, std::size_t second) const;
    template <typename Each>
    void forEachGlyph(QStringView text, Each&& each) const;
    CellSet& cellSet(QRgb pen, QRgb ground, QImage::Format format, int phaseY) const;
    Cell drawCell(const CellSet& set, std::span<const Placing> glyphs) const;
    const Cell& cell(CellSet& set, const Placing& glyph) const;
    const Cell& groupCell(CellSet& set, std::span<const Placing> glyphs) const;

    QFont font_;
    QRawFont raw_;
    std::array<quint32, count> glyphs_{};
    std::array<qreal, count> advances_{};
    std::array<qreal, count> overhangs_{};
    // Taken the first time a pair is seen: most pairs never are.
    mutable std::array<std::array<qreal, count>, count> kerning_{};
    mutable std::vector<std::unique_ptr<CellSet>> cellSets_;  // the last used first
    qreal ascent_ = 0;
    qreal descent_ = 0;
    int lineHeight_ = 0;
};

}  // namespace velisca::ui
