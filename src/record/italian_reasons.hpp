// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "record/script_file.hpp"

namespace velisca::cli {

// A reason the script reader gives a line (in velisca-cli's English) as a teacher reads it in
// the class table: "not a command: x" becomes "non è un comando: x". A reason it does not know
// stays as it is.
std::string italianLineReason(std::string_view reason);

// Any reason a script cannot be read or played, in Italian: the file's, a lesson's or a line's.
std::string italianReasonOf(const ScriptFileError& error);

}  // namespace velisca::cli
