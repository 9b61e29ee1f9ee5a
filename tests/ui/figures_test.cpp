// The board's figures are measured and drawn from their glyphs: they must look and fit exactly
// as a label laying out the same text.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <QLabel>
#include <QWidget>

#include "ui/fonts.hpp"
#include "ui/value_label.hpp"

namespace velisca::ui::test {
namespace {

struct FigureFont {
    int pixels;
    bool bold;
};

// The fonts of the board's value labels, and of its figure boxes.
const FigureFont figureFonts[] = {{11, false}, {11, true}, {13, false}, {16, false}, {21, false}, {27, true}};

// Digits with every kind of neighbour: kerned pairs (",7", "47"), signs, long texts.
const char* const figures[] = {"0",      "7",          "-1",      "12,5",     "47,7",   "1234567,89", "-0,0001",
                               "320",    ",5",         "-,5",     "99999999", "17,47",  "-2147483648",
                               "74,747", "0000000000000000000050"};

QImage drawn(QWidget& label) { return label.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// The largest difference of a colour channel between two pictures of one size, out of 255. Where
// two glyphs overlap, their edges may blend one step apart; a glyph out of place differs by far
// more.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}

TEST(Figures, FitAndLookAsALabelLaysThemOut)
{
    QWidget board;
    board.resize(800, 100);
    QPalette palette = board.palette();
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0x80, 0x00));
    for (const FigureFont& f : figureFonts) {
        for (const auto edge : {ValueLabel::Edge::left, ValueLabel::Edge::right}) {
            ValueLabel figure(&board, QPoint(400, 10), edge);
            QLabel laidOut(&board);
            for (QWidget* label : {static_cast<QWidget*>(&figure), static_cast<QWidget*>(&laidOut)}) {
                label->setFont(gameFont(f.pixels, f.bold));
                label->setPalette(palette);
            }
            laidOut.setAlignment(figure.alignment());
            for (const char* text : figures) {
                const QString shown = QString::fromLatin1(text);
                figure.showText(shown);
                laidOut.setText(shown);
                laidOut.adjustSize();
                const std::string where = std::string(text) + " at " + std::to_string(f.pixels) + " px" +
                                          (f.bold ? " bold" : "") + (edge == ValueLabel::Edge::right ? ", right" : "");
                ASSERT_EQ(figure.size(), laidOut.size()) << where;
                if (edge == ValueLabel::Edge::right) {
                    EXPECT_EQ(figure.geometry().right(), 399) << where;
                }
                EXPECT_LE(largestDifference(drawn(figure), drawn(laidOut)), 2) << where;
            }
        }
    }
}

}  // namespace
}  // namespace velisca::ui::test
