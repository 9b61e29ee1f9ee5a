// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QImage>
#include <QPixmap>
#include <QStyleOptionFrame>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/widgets/canvas_painted.hpp"

namespace velisca::ui {

class FigureGlyphs;

// A read-only edit box of the board. It is an edit box in every respect (focus, selection,
// copying, what a screen reader is told) and paints exactly as one; only a figure that fits the
// box, with no selection and the cursor at its start (as the board shows every new figure), is
// drawn from its cached glyphs instead of through the box's text layout. Boxes change every day
// of play, and laying their figures out to paint them was the largest part of a day's repaint.
// The box is opaque: it paints what lies under its corners itself.
class FigureBox : public QLineEdit, public CanvasPainted {
    Q_OBJECT
public:
    explicit FigureBox(QWidget* parent);

    void paintOnCanvas(QPainter& painter) override;
    void surroundingsChanged() override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A control under the box, with its place on the window; a holder is the window or a group
    // that holds the box, painted without what it holds.
    struct Beneath {
        QWidget* control;
        QRect place;
        bool holder;
        bool operator==(const Beneath&) const = default;
    };

    // Onto the canvas's painter, or with a painter of its own when there is none.
    bool drawFigure(QPainter* canvas);
    void paintAsBoxOnce();
    const FigureGlyphs* figureGlyphs();
    const QPixmap& panelled(const QStyleOptionFrame& panel);
    bool composeOnCanvas(QPainter& painter, const QStyleOptionFrame& panel, const QRect& contents, const QRect& line,
                         QPointF start, const QString& shown);
    const QPixmap& underlay();
    std::vector<Beneath> controlsBeneath();
    void renderUnderlay(const std::vector<Beneath>& beneath);

    // A box keeps from its last painting where its text stands, and places the cursor of a click
    // by it: before the player points into it, a box whose figure was drawn from its glyphs is
    // painted once as any box.
    bool paintedAsBox_ = true;
    // What the board shows where the box stands, without the box and what lies over it, and
    // the controls it was drawn from. The box paints it under its rounded panel, so that the
    // board need not paint the pictures under a box whose figure changed.
    QPixmap underlay_;
    std::vector<Beneath> underlayOf_;  // and the box itself
    bool underlayKept_ = false;
    qint64 underlayBackground_ = 0;  // the window's colours it was drawn with
    struct PanelLook {
        int state = 0;
        qint64 palette = 0;
        qint64 underlay = 0;
        bool operator==(const PanelLook&) const = default;
    };
    QPixmap panelled_;  // the underlay with the panel over it
    PanelLook panelledLook_;
    // The panel with the figure composed on it, in the pixels of the board's picture.
    struct ShownLook {
        QString text;
        QRgb pen = 0;
        qint64 panel = 0;
        QPointF start;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const ShownLook&) const = default;
    };
    QImage panelImage_;  // the panel in those pixels
    std::pair<qint64, QImage::Format> panelImageOf_{0, QImage::Format_Invalid};
    QRect panelPlain_;  // where the panel is all of one colour, if on its line of text
    QImage shown_;
    ShownLook shownLook_;
    // Nothing that shown_ was composed from has changed since: the canvas paints it as it is.
    bool canvasShown_ = false;
    // What lies beneath was checked since the canvas last told of a change around the box.
    bool underlayFresh_ = false;
    // A repaint on the canvas is asked for and not yet painted.
    bool repaintAsked_ = false;
    bool paintingAsBox_ = false;
    QFont figuresFont_;
    std::shared_ptr<const FigureGlyphs> figures_;
};

}  // namespace velisca::ui
