#pragma once

#include <QLabel>
#include <QPixmap>

namespace velisca::ui {

// A label of plain text that keeps its drawn text. The board repaints every day, and the
// captions riding on the vehicles and the figures beside them are repainted far more often than
// their texts change; shaping the same text again at every repaint cost more than copying it.
// The text is drawn exactly as a label draws it; a label with a frame, a margin, an indent,
// wrapping or rich text is drawn as any label.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    explicit TextLabel(QWidget* parent, const QString& text = {});

protected:
    void paintEvent(QPaintEvent* event) override;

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

    bool drawnAsPlainText() const;
    Look look() const;
    void draw(const Look& look);

    Look drawnLook_;
    QPixmap drawn_;
};

}  // namespace velisca::ui
