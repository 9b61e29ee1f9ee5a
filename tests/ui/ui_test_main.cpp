// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests on Qt's offscreen platform, with a screen large enough for the board.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <string>

#include "ui/app/fonts.hpp"
#include "ui/app/qt_texts.hpp"
#ifdef VELISCA_FULL_DISK_SHIM
#include "full_disk.hpp"
#endif

namespace {

// Qt wants its runtime folder private to the user.
void usePrivateRuntimeFolder()
{
    if (std::getenv("XDG_RUNTIME_DIR")) return;
    static std::string folder = QDir::tempPath().toStdString() + "/velisca-ui-tests-" + std::to_string(::getuid());
    QDir().mkpath(QString::fromStdString(folder));
    QFile::setPermissions(QString::fromStdString(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef VELISCA_FULL_DISK_SHIM
    velisca::test::runWithFullDiskShim(argv);
#endif
    ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELISCA_OFFSCREEN_SCREEN, 0);
#ifdef VELISCA_SCALE_FACTOR
    ::setenv("QT_SCALE_FACTOR", VELISCA_SCALE_FACTOR, 1);
#endif
    usePrivateRuntimeFolder();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    velisca::ui::loadGameFonts();
    velisca::ui::speakItalianInQtTexts(app);
    return RUN_ALL_TESTS();
}
