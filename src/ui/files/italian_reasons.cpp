// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/italian_reasons.hpp"

#include "record/italian_reasons.hpp"
#include "record/script_file.hpp"

namespace velisca::ui {

namespace {

// Turns the reasons the file readers give into Italian for the boxes; every form ends in
// record::italianReasonText, and errors that know their file get its name in front.
QString wordsOf(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

QString italianReason(std::string_view reason) { return QString::fromStdString(record::italianReasonText(reason)); }

QString italianReason(const QString& reason)
{
    const QByteArray text = reason.toUtf8();
    // The view points into text, which has to stay alive until the call returns.
    return italianReason(std::string_view(text.constData(), std::size_t(text.size())));
}

QString italianError(const record::ScriptError& error)
{
    // The cast gives null for an error that knows no file, which then has only its what() to show.
    if (const auto* inFile = dynamic_cast<const record::ScriptFileError*>(&error)) {
        const QString where = inFile->line() > 0
                                  ? QStringLiteral("%1, riga %2: ").arg(wordsOf(inFile->file())).arg(inFile->line())
                                  : wordsOf(inFile->file()) + QStringLiteral(": ");
        return where + italianReason(inFile->reason());
    }
    return italianReason(std::string_view(error.what()));
}

}  // namespace velisca::ui
