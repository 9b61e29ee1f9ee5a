// Velisca: the inventory game of one factory, two warehouses and four shops.

#include <QApplication>

#include "ui/MenuGE.hpp"
#include "ui/fonts.hpp"
#include "ui/message_boxes.hpp"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velisca"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/velisca.svg")));
    velisca::ui::loadGameFonts();

    velisca::ui::DesktopMessageBoxes boxes;
    velisca::ui::TMenuGEN MenuGEN(boxes);  // creates the scenario window, hidden
    MenuGEN.show();
    return app.exec();
}
