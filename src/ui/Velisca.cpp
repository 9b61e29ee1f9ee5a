// Velisca: the inventory game of one factory, two warehouses and four shops.

#include <QApplication>
#include <QCommandLineParser>

#include "ui/MenuGE.hpp"
#include "ui/fonts.hpp"
#include "ui/message_boxes.hpp"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velisca"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/velisca.svg")));
    velisca::ui::loadGameFonts();

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Velisca, il gioco della gestione delle scorte."));
    options.addHelpOption();
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("Registra la partita in FILE mentre si gioca, una mossa alla volta."),
                                    QStringLiteral("FILE"));
    options.addOption(record);
    options.addPositionalArgument(QStringLiteral("FILE"),
                                  QStringLiteral("Uno scenario da mettere nei campi, o una partita registrata da rigiocare."),
                                  QStringLiteral("[FILE]"));
    options.process(app);

    velisca::ui::DesktopMessageBoxes boxes;
    velisca::ui::TMenuGEN MenuGEN(boxes);  // creates the scenario window, hidden
    if (!options.positionalArguments().isEmpty()) MenuGEN.openAtStart(options.positionalArguments().front());
    if (options.isSet(record)) MenuGEN.files().recordTo(nullptr, options.value(record));
    MenuGEN.show();
    return app.exec();
}
