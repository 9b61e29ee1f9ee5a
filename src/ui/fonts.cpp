/*
 * Chooses the fonts of the windows. loadGameFonts registers the font files it finds and keeps one
 * family name in a function's static string, which gameFont reads on each call. It must therefore
 * run first, once the application object exists: fonts made earlier keep the system's general
 * font. titleFont does not depend on it.
 */
#include "ui/fonts.hpp"

#include <QFile>
#include <QFontDatabase>

namespace velisca::ui {

namespace {

QString& tahomaFamily()
{
    static QString family;
    return family;
}

QFont sized(QFont font, int pixels, bool bold, bool italic)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace

void loadGameFonts()
{
    for (const QString& file :
         {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"), QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")}) {
        if (!QFile::exists(file)) continue;
        const int id = QFontDatabase::addApplicationFont(file);
        // A file that fails to load gives id -1 and an empty family list, so it is passed over.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty() && tahomaFamily().isEmpty()) tahomaFamily() = families.first();
    }
}

QFont gameFont(int pixels, bool bold, bool italic)
{
    if (!tahomaFamily().isEmpty()) return sized(QFont(tahomaFamily()), pixels, bold, italic);
    return sized(QFontDatabase::systemFont(QFontDatabase::GeneralFont), pixels, bold, italic);
}

QFont titleFont(int pixels)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    return sized(font, pixels, true, false);
}

}  // namespace velisca::ui
