// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/widgets/caption_label.hpp"

namespace velisca::ui {

// A label that fits its text. A right-aligned one keeps its right edge, so a longer text grows
// to the left; any other keeps its left edge.
class ValueLabel : public CaptionLabel {
    Q_OBJECT
public:
    enum class Edge { left, right };

    // at is the top left, or for a right-aligned label its right edge and top.
    ValueLabel(QWidget* parent, QPoint at, Edge kept);

    void showText(const QString& text);

private:
    Edge kept_;
    int rightEdge_;
};

}  // namespace velisca::ui
