#pragma once

#include <QFont>
#include <QLineEdit>
#include <memory>

namespace velisca::ui {

class FigureGlyphs;

// A read-only edit box of the board. It is an edit box in every respect (focus, selection,
// copying, what a screen reader is told) and paints exactly as one; only a figure that fits the
// box, with no selection and the cursor at its start (as the board shows every new figure), is
// drawn from its cached glyphs instead of through the box's text layout. Boxes change every day
// of play, and laying their figures out to paint them was the largest part of a day's repaint.
class FigureBox : public QLineEdit {
    Q_OBJECT
public:
    explicit FigureBox(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawFigure();
    const FigureGlyphs* figureGlyphs();

    // A box keeps from its last painting where its text stands, and places the cursor of a click
    // by it: before the player points into it, a box whose figure was drawn from its glyphs is
    // painted once as any box.
    bool paintedAsBox_ = true;
    bool paintingAsBox_ = false;
    QFont figuresFont_;
    std::shared_ptr<const FigureGlyphs> figures_;
};

}  // namespace velisca::ui
