// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QImage>
#include <QPointF>
#include <memory>
#include <optional>

#include "ui/widgets/canvas_painted.hpp"

namespace velisca::ui {

class FigureGlyphs;

// A label of plain text that keeps its drawn text. The board repaints every day, and the
// captions riding on the vehicles and the figures beside them are repainted far more often than
// their texts change; shaping the same text again at every repaint cost more than copying it.
// The text is drawn exactly as a label draws it; a label with a frame, a margin, an indent,
// wrapping or rich text is drawn as any label. A figure is drawn from its glyphs.
// On the board's canvas a label's new text is shown through ValueLabel::showText.
class TextLabel : public QLabel, public CanvasPainted {
    Q_OBJECT
public:
    explicit TextLabel(QWidget* parent, const QString& text = {});

    void paintOnCanvas(QPainter& painter) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    bool drawnAsPlainText() const;
    // The glyphs of the figures in the label's font; none when the font cannot draw them so.
    const FigureGlyphs* figureGlyphs();

private:
    // What the drawn text depends on.
    struct Look {
        QString text;
        QSize size;
        qreal ratio = 0;
        qint64 palette = 0;
        QFont font;
        bool enabled = false;
        int alignment = 0;
        int direction = 0;
        int role = 0;
        bool operator==(const Look&) const = default;
    };

    Look look() const;
    void drawText(QPainter& painter);
    void draw(const Look& look);
    std::optional<QPointF> figureStart(const Look& look);

    Look drawnLook_;
    // No font or direction changed since the text was drawn: a look with the same text, size and
    // colours is the same look.
    bool fontKept_ = false;
    QImage drawn_;
    QFont figuresFont_;
    std::shared_ptr<const FigureGlyphs> figures_;
};

}  // namespace velisca::ui
