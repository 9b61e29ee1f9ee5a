// SPDX-License-Identifier: GPL-3.0-or-later
// The board's figures are measured and drawn from their glyphs: they must look and fit exactly
// as a label laying out the same text.

#include <gtest/gtest.h>

#include <QImage>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <QLabel>
#include <QWidget>

#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "ui/widgets/controls.hpp"
#include "ui/widgets/figure_glyphs.hpp"
#include "ui/widgets/figure_box.hpp"
#include "ui/app/fonts.hpp"
#include "ui/widgets/value_label.hpp"

namespace velisca::ui::test {
namespace {

struct FigureFont {
    int pixels;
    bool bold;
};

// The fonts of the board's value labels, and of its figure boxes.
const FigureFont figureFonts[] = {{11, false}, {11, true}, {13, false}, {16, false}, {21, false}, {27, true}};

// Digits with every kind of neighbour: kerned pairs (",7", "47"), signs, long texts.
const char* const figures[] = {"0",          "7",       "-1",          "12,5",   "47,7",
                               "1234567,89", "-0,0001", "320",         ",5",     "-,5",
                               "99999999",   "17,47",   "-2147483648", "74,747", "0000000000000000000050"};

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

// Every pair of figure characters is measured as the text layout places the pair alone.
TEST(Figures, PairsAreKernedAsLaidOutAlone)
{
    const QString characters = QStringLiteral("0123456789,-");
    for (const FigureFont& f : figureFonts) {
        const QFont font = gameFont(f.pixels, f.bold);
        const auto glyphs = FigureGlyphs::of(font);
        ASSERT_TRUE(glyphs);
        for (QChar first : characters) {
            for (QChar second : characters) {
                const QString pair = QString(first) + second;
                QTextLayout layout(pair, font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                const QGlyphRun run = layout.glyphRuns().front();
                ASSERT_EQ(run.glyphIndexes().size(), 2);
                const qreal end =
                    run.positions()[1].x() +
                    run.rawFont().advancesForGlyphIndexes(QList<quint32>{run.glyphIndexes()[1]}).front().x();
                EXPECT_DOUBLE_EQ(glyphs->advance(pair), end) << pair.toStdString() << " at " << f.pixels << " px";
            }
        }
    }
}

// Composed from the glyphs drawn before, a figure is exactly the figure its glyphs draw: on an
// opaque ground and a transparent one, in both kinds of pixels the board paints on, at every
// fraction of a pixel it may start at, including its glyphs that touch (a comma under a seven).
TEST(Figures, ComposedFromKeptGlyphsAreExactlyTheDrawnOnes)
{
    struct Ground {
        QImage::Format format;
        QColor colour;
        bool striped;  // a line of another colour across the figure, where glyphs cannot be copied
    };
    const Ground grounds[] = {{QImage::Format_RGB32, QColor(0xFF, 0xB7, 0x6F), false},
                              {QImage::Format_ARGB32_Premultiplied, Qt::transparent, false},
                              {QImage::Format_ARGB32_Premultiplied, Qt::white, false},
                              {QImage::Format_RGB32, Qt::white, true}};
    int composed = 0;
    for (const FigureFont& f : figureFonts) {
        const auto glyphs = FigureGlyphs::of(gameFont(f.pixels, f.bold));
        ASSERT_TRUE(glyphs);
        for (const Ground& g : grounds) {
            for (const char* text : figures) {
                for (const qreal x : {3.0, 3.25, 3.4, 3.9375, 4.5}) {
                    const QString shown = QString::fromLatin1(text);
                    QImage expected(qCeil(glyphs->width(shown)) + 10, f.pixels * 2, g.format);
                    expected.fill(g.colour);
                    if (g.striped) QPainter(&expected).fillRect(0, f.pixels / 2, expected.width(), 1, Qt::blue);
                    QImage image = expected.copy();
                    const qreal baseline = f.pixels + 0.3;
                    // Cut at the last glyph's right, as a box's contents cut a long figure.
                    const QRect clip = image.rect().adjusted(1, 1, -7, -1);
                    {
                        QPainter painter(&expected);
                        painter.setClipRect(clip);
                        painter.setPen(QColor(0x80, 0x40, 0x00));
                        glyphs->draw(painter, x, baseline, shown);
                    }
                    if (!glyphs->compose(image, x, baseline, shown, QColor(0x80, 0x40, 0x00).rgba(), clip,
                                         g.striped ? QRect() : image.rect()))
                        continue;
                    if (!g.striped) ++composed;
                    EXPECT_EQ(image, expected) << text << " at " << x << ", " << f.pixels << " px";
                }
            }
        }
    }
    // Every figure composes: a figure that could not would be drawn glyph by glyph every day.
    EXPECT_EQ(composed, int(std::size(figureFonts) * (std::size(grounds) - 1) * std::size(figures) * 5));
}

// The board's read-only boxes in their sizes and looks, each beside a plain edit box made alike.
struct BoxCase {
    QRect box;
    Look look;
};

const BoxCase boxCases[] = {
    {{0, 0, 76, 33}, {.pixels = 21, .text = QColor(0x80, 0x40, 0x00), .background = QColor(0xFF, 0x9D, 0x3C)}},
    {{0, 0, 50, 27}, {.pixels = 16, .text = QColor(0x00, 0x00, 0x80), .background = QColor(0x2F, 0x97, 0xFF)}},
    {{0, 0, 50, 21}, {.text = QColor(0x80, 0x40, 0x00), .background = QColor(0xFF, 0xB7, 0x6F)}},
    {{0, 0, 38, 21}, {.background = Qt::white}},
};

class FigureBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.resize(200, 100);
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    }

    // A figure box and a plain read-only box with the same look, shown as the board shows a figure.
    std::pair<QLineEdit*, QLineEdit*> boxesFor(const BoxCase& c)
    {
        QLineEdit* figure = addEdit(&board, "figure", c.box, c.look, true);
        QLineEdit* plain = addEdit(&board, "plain", c.box.translated(100, 0), c.look, false);
        plain->setReadOnly(true);
        EXPECT_TRUE(qobject_cast<FigureBox*>(figure));
        EXPECT_FALSE(qobject_cast<FigureBox*>(plain));
        figure->show();
        plain->show();
        return {figure, plain};
    }

    static void show(QLineEdit& box, const QString& text)
    {
        box.setText(text);
        box.setCursorPosition(0);
    }

    QWidget board;
};

// Figures that fit and figures wider than the box, unfocused (after a figure that fits and again)
// and focused, without and with a selection: a figure box looks as a plain box in every state.
TEST_F(FigureBoxes, LookAsPlainBoxesInEveryState)
{
    enum State { unfocused, unfocusedAgain, focused, selected };
    for (const BoxCase& c : boxCases) {
        auto [figure, plain] = boxesFor(c);
        for (const char* text : figures) {
            for (QLineEdit* box : {figure, plain}) {
                show(*box, QStringLiteral("7"));
                drawn(*box);
            }
            for (State state : {unfocused, unfocusedAgain, focused, selected}) {
                std::array<QImage, 2> looks;
                for (std::size_t b = 0; b < 2; ++b) {
                    QLineEdit* box = b == 0 ? figure : plain;
                    show(*box, QString::fromLatin1(text));
                    if (state == focused || state == selected) box->setFocus();
                    if (state == selected) box->setSelection(1, 2);
                    looks[b] = drawn(*box);
                    board.setFocus();
                }
                const std::string where = std::string(text) + " in a box " + std::to_string(c.box.width()) + " wide, " +
                                          (state == unfocused        ? "unfocused"
                                           : state == unfocusedAgain ? "unfocused again"
                                           : state == focused        ? "focused"
                                                                     : "with a selection");
                EXPECT_EQ(largestDifference(looks[0], looks[1]), 0) << where;
            }
        }
        delete figure;
        delete plain;
    }
}

// Where a figure stands in its box decides where a click puts the cursor: a click lands on the
// same character in a figure box as in a plain box.
TEST_F(FigureBoxes, TakeAClickWhereAPlainBoxTakesIt)
{
    auto [figure, plain] = boxesFor(boxCases[2]);
    for (const char* text : {"12,5", "1", "1733,425", "117800"}) {
        for (QLineEdit* box : {figure, plain}) {
            show(*box, QString::fromLatin1(text));
            box->repaint();
        }
        for (int x : {8, 20, 25, 30, 42}) {
            QTest::mouseClick(figure, Qt::LeftButton, {}, QPoint(x, 10));
            QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(x, 10));
            EXPECT_EQ(figure->cursorPosition(), plain->cursorPosition()) << text << " clicked at " << x;
            for (QLineEdit* box : {figure, plain}) {
                box->setCursorPosition(0);
                box->repaint();
            }
        }
    }
}

// A figure box paints what lies under its rounded corners itself: the board shows there what a
// plain box shows, as things under it move, change and leave.
TEST_F(FigureBoxes, ShowWhatLiesUnderTheirCornersAsPlainBoxesDo)
{
    std::array<QWidget*, 2> under{};
    for (std::size_t b = 0; b < 2; ++b) {
        under[b] = new QWidget(&board);
        under[b]->setAutoFillBackground(true);
        under[b]->setGeometry(QRect(QPoint(int(b) * 100 + 15, 35), QSize(12, 12)));
        under[b]->show();
    }
    auto [figure, plain] = boxesFor(boxCases[2]);
    figure->move(20, 20);
    plain->move(120, 20);
    show(*figure, QStringLiteral("12,5"));
    show(*plain, QStringLiteral("12,5"));
    const auto onScreen = [&](QWidget& box) {
        QCoreApplication::processEvents();
        const QRect place(box.mapTo(&board, QPoint(0, 0)) - QPoint(6, 6), box.size() + QSize(12, 12));
        return board.screen()
            ->grabWindow(board.winId(), place.x(), place.y(), place.width(), place.height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    };
    const auto bothAlike = [&](const char* when) {
        EXPECT_EQ(largestDifference(onScreen(*figure), onScreen(*plain)), 0) << when;
    };
    bothAlike("a control under a corner");
    for (QWidget* w : under) w->move(w->pos() + QPoint(0, 4));
    bothAlike("moved under the corner");
    for (QWidget* w : under) {
        QPalette red = w->palette();
        red.setColor(QPalette::Window, Qt::red);
        w->setPalette(red);
    }
    bothAlike("its colour changed");
    for (QWidget* w : under) w->move(w->pos() + QPoint(0, 40));
    bothAlike("moved away");
    show(*figure, QStringLiteral("17,47"));
    show(*plain, QStringLiteral("17,47"));
    bothAlike("a new figure");
}

}  // namespace
}  // namespace velisca::ui::test
