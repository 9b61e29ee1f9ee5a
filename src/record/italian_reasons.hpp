// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "record/script_file.hpp"

namespace velisca::record {

// Why a file was refused, as a teacher or a student reads it: the game's files speak English
// to velisca-cli's users and scripts, the windows and the class table Italian. "not a command:
// x" becomes "non è un comando: x", the system's common reasons ("No such file or directory")
// are said in Italian too. A reason it does not know (a message the game itself fixes) stays as
// it is.
std::string italianReasonText(std::string_view reason);

// Any reason a script cannot be read or played, in Italian: the file's, a lesson's or a line's.
std::string italianReasonOf(const ScriptFileError& error);

}  // namespace velisca::record
