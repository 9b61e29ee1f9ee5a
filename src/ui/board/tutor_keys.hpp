// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The keys of tutor mode. Letters are compared without regard to case: a typed "a" to "z"
// counts as the capital letter, any other character as itself.
namespace velisca::ui {

// Typed on the focused confirm button of the scenario window, it switches tutor mode on.
inline constexpr char16_t tutorModeKey = u'T';

bool isTutorModeKey(const QString& typed);

// What a key typed on the focused "Giorno successivo" button asks for while tutor mode is on.
enum class TutorCommand { none, automaticPlay, advisor };
TutorCommand tutorCommand(const QString& typed);

}  // namespace velisca::ui
