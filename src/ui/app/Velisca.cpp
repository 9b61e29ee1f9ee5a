// SPDX-License-Identifier: GPL-3.0-or-later
// Velisca: the inventory game of one factory, two warehouses and four shops.
//   velisca [FILE]                   the game's windows, with a scenario file's or a lesson's
//                                    texts in the fields, or a recorded game replayed onto the
//                                    board
//   velisca --record FILE [FILE]     the same, writing the game's record to FILE as it is played
//   velisca --report OUT.pdf SCRIPT  plays the script without windows and writes its report
//   velisca --class-report OUT.pdf FILE...  replays a class's games and writes the class report

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>

#include "record/output_file.hpp"
#include "ui/board/MenuGE.hpp"
#include "ui/app/fonts.hpp"
#include "ui/app/information_options.hpp"
#include "ui/app/message_boxes.hpp"
#include "ui/app/qt_texts.hpp"
#include "ui/app/report_command.hpp"
#include "ui/class/class_report.hpp"

int main(int argc, char* argv[])
{
    // Before the application object, which needs a display.
    if (const auto status = velisca::ui::answerInformationOptions(argc, argv)) return *status;
    velisca::record::removeTemporaryFilesOnSignals();
    const bool classReport = argc > 1 && std::string_view(argv[1]) == "--class-report";
    const bool report = classReport || velisca::ui::asksForReport(argc, argv);
    // A report needs no screen: Qt's offscreen platform, unless another one is asked for.
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velisca"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/velisca.svg")));
    velisca::ui::loadGameFonts();
    velisca::ui::speakItalianInQtTexts(app);
    if (classReport) return velisca::ui::writeClassReportOfFiles(argc, argv);
    if (report) return velisca::ui::writeReportOfScript(argc, argv);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Velisca, il gioco della gestione delle scorte."));
    options.addHelpOption();
    const QCommandLineOption record(
        QStringLiteral("record"), QStringLiteral("Registra la partita in FILE mentre si gioca, una mossa alla volta."),
        QStringLiteral("FILE"));
    options.addOption(record);
    // Handled above, before any window; listed here for --help.
    options.addOption(
        QCommandLineOption(QStringLiteral("report"),
                           QStringLiteral("Gioca SCRIPT senza finestre e scrive il resoconto della partita in OUT.pdf "
                                          "(velisca --report OUT.pdf SCRIPT)."),
                           QStringLiteral("OUT.pdf")));
    options.addOption(QCommandLineOption(
        QStringLiteral("class-report"),
        QStringLiteral("Rigioca le partite registrate della classe senza finestre e ne scrive il resoconto di classe "
                       "in OUT.pdf (velisca --class-report OUT.pdf FILE...)."),
        QStringLiteral("OUT.pdf")));
    options.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("Uno scenario o una lezione da mettere nei campi, o una partita registrata da rigiocare."),
        QStringLiteral("[FILE]"));
    options.process(app);

    velisca::ui::DesktopMessageBoxes boxes;
    velisca::ui::TMenuGEN MenuGEN(boxes);  // creates the scenario window, hidden
    if (!options.positionalArguments().isEmpty()) MenuGEN.openAtStart(options.positionalArguments().front());
    if (options.isSet(record)) MenuGEN.files().recordTo(nullptr, options.value(record));
    MenuGEN.show();
    return app.exec();
}
