// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/qt_texts.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velisca::ui {

// Loads Qt's Italian texts and installs them, with the application as the translator's parent so
// that it outlives this call.
bool speakItalianInQtTexts(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Without this the unused translator would stay with app until its end.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace velisca::ui
