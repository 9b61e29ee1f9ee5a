// Velisca: the inventory game of one factory, two warehouses and four shops.
//   velisca                          the game's windows
//   velisca --report OUT.pdf SCRIPT  plays the script without windows and writes its report

#include <QApplication>
#include <QByteArray>

#include "ui/MenuGE.hpp"
#include "ui/fonts.hpp"
#include "ui/message_boxes.hpp"
#include "ui/report_command.hpp"

int main(int argc, char* argv[])
{
    const bool report = velisca::ui::asksForReport(argc, argv);
    // A report needs no screen: Qt's offscreen platform, unless another one is asked for.
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velisca"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/velisca.svg")));
    velisca::ui::loadGameFonts();
    if (report) return velisca::ui::writeReportOfScript(argc, argv);

    velisca::ui::DesktopMessageBoxes boxes;
    velisca::ui::TMenuGEN MenuGEN(boxes);  // creates the scenario window, hidden
    MenuGEN.show();
    return app.exec();
}
