#pragma once

#include <QFont>

namespace velisca::ui {

// Loads the Tahoma-compatible fonts that Debian's wine fonts ship in a folder fontconfig does
// not scan; without them the windows fall back to the default sans font.
void loadGameFonts();

// The windows' font at a character height in pixels.
QFont gameFont(int pixels, bool bold = false, bool italic = false);

// The serif face of the game's name on the scenario window.
QFont titleFont(int pixels);

}  // namespace velisca::ui
