// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace velisca::ui {

// Where the windows' Tahoma is looked for: in the fonts the system's font configuration knows,
// then in the folders where the distributions' packages put it. Skipping the search shows the
// windows as on a system without Tahoma.
enum class TahomaSearch { everywhere, skipped };

// Finds Tahoma. Without it the windows use a sans face of like width, narrowed where needed so
// that no caption is wider than in Tahoma, and one line on standard error says which.
void loadGameFonts(TahomaSearch search = TahomaSearch::everywhere);

// The windows' font at a character height in pixels.
QFont gameFont(int pixels, bool bold = false, bool italic = false);

// The serif face of the game's name on the scenario window.
QFont titleFont(int pixels);

}  // namespace velisca::ui
