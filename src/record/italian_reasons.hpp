// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace velisca::cli {

// A reason the script reader gives (in velisca-cli's English) as a teacher reads it in the class
// table: "not a command: x" becomes "non è un comando: x". A reason it does not know stays as it is.
std::string italianReason(std::string_view reason);

}  // namespace velisca::cli
