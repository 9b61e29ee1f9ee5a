// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

namespace velisca::record {
class ScriptError;
}

namespace velisca::ui {

// Why a file was refused, as the windows say it (record::italianReasonText: the game's files speak
// English to velisca-cli's users and scripts, the windows Italian; a lesson's reader says its
// own reasons in Italian). Reasons the windows do not know stay as they are.
QString italianReason(std::string_view reason);
QString italianReason(const QString& reason);

// A refused file's error in Italian, with the file and the line to blame:
// "lezione.txt, riga 3: non è un comando: vai".
QString italianError(const record::ScriptError& error);

}  // namespace velisca::ui
