// Velisca: the inventory game of one factory, two warehouses and four shops.

#include <QApplication>

#include "ui/MenuGE.hpp"
#include "ui/fonts.hpp"
#include "ui/information_options.hpp"
#include "ui/message_boxes.hpp"

int main(int argc, char* argv[])
{
    // Before the application object, which needs a display.
    if (const auto status = velisca::ui::answerInformationOptions(argc, argv)) return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velisca"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/velisca.svg")));
    velisca::ui::loadGameFonts();

    velisca::ui::DesktopMessageBoxes boxes;
    velisca::ui::TMenuGEN MenuGEN(boxes);  // creates the scenario window, hidden
    MenuGEN.show();
    return app.exec();
}
