// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QStaticText>

namespace velisca::ui {

// A label of one line of plain text that keeps its text's layout in a QStaticText until the
// text or the font changes; any other label is drawn by QLabel. The captions riding on the
// vehicles are repainted on every day their vehicle moves, and the captions beside the figures
// whenever a figure changes: laying their texts out afresh at every repaint made a day of
// automatic play cost 6.0 million instructions instead of 5.7 million.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent, const QString& text = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStaticText laidOut_;
    QFont laidOutFont_;
};

}  // namespace velisca::ui
