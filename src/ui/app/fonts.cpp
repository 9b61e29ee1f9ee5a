// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/fonts.hpp"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <array>
#include <cstdio>

namespace velisca::ui {

namespace {

struct Face {
    QString family;
    int stretch = 100;  // per cent of the face's own width
};

// The one face shared by loadGameFonts, which sets it, and gameFont, which reads it. Until it is
// set the family is empty and the stretch 100.
Face& gameFace()
{
    static Face face;
    return face;
}

QFont sized(QFont font, int pixels, bool bold, bool italic)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

bool known(const QString& family) { return QFontDatabase::families().contains(family, Qt::CaseInsensitive); }

// The folders of the packages that ship Tahoma: Debian's and Arch's wine fonts, Fedora's
// wine-tahoma-fonts, and the Microsoft core fonts as some distributions unpack them.
constexpr std::array<const char*, 6> tahomaFolders = {
    "/usr/share/wine/fonts",          "/usr/share/fonts/wine-tahoma-fonts",
    "/usr/share/fonts/truetype/wine", "/usr/share/fonts/truetype/msttcorefonts",
    "/usr/share/fonts/TTF",           "/usr/lib/wine/fonts",
};

// Registers the Tahoma files of the first folder that yields a family and returns that family, or
// an empty string when no folder does.
QString tahomaFromFolders()
{
    QString family;
    for (const char* folder : tahomaFolders) {
        const QDir dir(QString::fromLatin1(folder));
        const QStringList files =
            dir.entryList({QStringLiteral("tahoma*.ttf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString& file : files) {
            // A file that Qt can't load gives the id -1, for which the family list is empty, so it
            // is passed over.
            const QStringList families =
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(dir.filePath(file)));
            // The first family found is kept, but the loop goes on, so that the folder's other
            // matching files, such as a bold face, are registered too.
            if (family.isEmpty() && !families.isEmpty()) family = families.first();
        }
        if (!family.isEmpty()) return family;
    }
    return family;
}

// Sans faces that stand in for Tahoma, narrowed so that no caption grows wider than in Tahoma.
Face fallback()
{
    // In order of preference: the first installed family wins. With only Arimo and DejaVu Sans
    // present, Arimo is taken at 95 per cent of its width.
    const std::array<Face, 4> faces = {{
        {QStringLiteral("Liberation Sans"), 95},
        {QStringLiteral("Arimo"), 95},
        {QStringLiteral("DejaVu Sans Condensed"), 95},
        {QStringLiteral("DejaVu Sans"), 87},
    }};
    for (const Face& face : faces)
        if (known(face.family)) return face;
    // With none of them installed, the system's general font is narrowed as much as DejaVu Sans.
    return {QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), 87};
}

}  // namespace

// Needs the application object to exist, since it queries the font database. Fonts made by
// gameFont before this call don't change afterwards.
void loadGameFonts(TahomaSearch search)
{
    Face& face = gameFace();
    if (search == TahomaSearch::everywhere) {
        if (known(QStringLiteral("Tahoma")))
            face = {QStringLiteral("Tahoma"), 100};
        else if (const QString family = tahomaFromFolders(); !family.isEmpty())
            face = {family, 100};
        if (!face.family.isEmpty()) return;
    }
    face = fallback();
    std::fprintf(stderr, "velisca: Tahoma non trovato, le finestre usano %s\n", face.family.toLocal8Bit().constData());
}

QFont gameFont(int pixels, bool bold, bool italic)
{
    const Face& face = gameFace();
    // Before loadGameFonts has run the family is empty, and the system's general font serves at
    // its own width.
    QFont font = face.family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(face.family);
    if (face.stretch != 100) font.setStretch(face.stretch);
    return sized(font, pixels, bold, italic);
}

QFont titleFont(int pixels)
{
    // Independent of the face loadGameFonts chose. The serif hint steers Qt to another serif where
    // Times New Roman is not installed.
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    return sized(font, pixels, true, false);
}

}  // namespace velisca::ui
