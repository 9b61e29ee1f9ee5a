// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velisca::record {
class ScriptFile;
}

namespace velisca::ui {

// The title of the lesson a file belongs to: a lesson's own title (lezione.titolo), the lesson a
// recorded game's header names, else the first line of the file's comments ("Velisca, lezione
// 1: Il lotto economico" gives "Lezione 1: Il lotto economico") unless it is one of the headers
// the game writes on its own files; empty when the file says none.
QString lessonTitleOf(const record::ScriptFile& file);

}  // namespace velisca::ui
