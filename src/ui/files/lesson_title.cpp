// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/lesson_title.hpp"

#include <string>
#include <string_view>

#include "record/lesson_identity.hpp"
#include "record/script_file.hpp"

namespace velisca::ui {

namespace {

// The header comments the game writes on its own scenario files and recorded games.
bool isGamesOwnHeader(const QString& line)
{
    return line.startsWith(QLatin1String("Velisca: scenario")) || line.startsWith(QLatin1String("Velisca: partita")) ||
           line.startsWith(QLatin1String("Velisca: lezione"));
}

QString textOf(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

QString lessonTitleOf(const record::ScriptFile& file)
{
    // A lesson's own title, also in a script that plays the lesson on.
    constexpr std::string_view titleField = "lezione.titolo=";
    for (const record::NumberedLine& line : file.lines())
        if (line.text.starts_with(titleField)) return textOf(line.text.substr(titleField.size())).trimmed();
    // The lesson a recorded game's header names.
    std::string header;
    for (const record::NumberedLine& line : file.lines()) {
        if (!line.text.starts_with('#')) break;
        header.append(line.text).append("\n");
    }
    if (const auto named = record::lessonOfRecord(header)) return QString::fromStdString(named->title);
    // Else the first line of its comments.
    for (const record::NumberedLine& line : file.lines()) {
        const QString text = textOf(line.text).trimmed();
        if (text.isEmpty()) continue;
        if (!text.startsWith(QLatin1Char('#'))) return {};
        QString title = text.mid(1).trimmed();
        if (title.isEmpty()) continue;
        if (isGamesOwnHeader(title)) return {};
        if (title.startsWith(QLatin1String("Velisca, "))) title = title.mid(9);
        if (!title.isEmpty()) title[0] = title[0].toUpper();
        return title;
    }
    return {};
}

}  // namespace velisca::ui
