// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/board/tutor_keys.hpp"

namespace velisca::ui {

namespace {

// The typed character folded to a capital letter; 0 when it is not one character.
char16_t folded(const QString& typed)
{
    if (typed.size() != 1) return 0;
    const char16_t c = typed.front().unicode();
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

}  // namespace

bool isTutorModeKey(const QString& typed) { return folded(typed) == tutorModeKey; }

TutorCommand tutorCommand(const QString& typed)
{
    switch (folded(typed)) {
    case u'A': return TutorCommand::automaticPlay;
    case u'S': return TutorCommand::advisor;
    default: return TutorCommand::none;
    }
}

}  // namespace velisca::ui
