// SPDX-License-Identifier: GPL-3.0-or-later
// Scenario files and recorded games in the windows: the scenario window's Apri… and Salva…,
// dropped files, the board's menu items, the record of a game and its replay.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <sstream>

#include "board_fixture.hpp"
#include "queued_dialogs.hpp"
#include "test_files.hpp"
#include "record/record_seal.hpp"
#include "record/script_file.hpp"
#include "record/script_runner.hpp"
#include "model/day_book_csv.hpp"
#include "ui/debrief/day_log_window.hpp"
#include "ui/debrief/debrief.hpp"
#include "ui/widgets/picture.hpp"

namespace velisca::ui::test {
namespace {

// A record as its file holds it, whole: the text before its closing line.
QByteArray sealedRecord(const QByteArray& file)
{
    // This is an expectation, not an assertion, so a damaged record is reported with its whole
    // text and the caller still gets whatever stands before the last closing line.
    EXPECT_EQ(record::recordStateOf(file.toStdString()), record::RecordState::whole) << file.toStdString();
    // The searched text starts with the line break that ends the last record line, and the + 1
    // keeps that break. For "confirm\n# Velisca: fine…" the break is at index 7, so left(8)
    // returns "confirm\n", and callers can test for endings such as "\nstep\n". Without a closing
    // line lastIndexOf gives -1 and the result is empty.
    return file.left(file.lastIndexOf("\n# Velisca: fine della registrazione") + 1);
}

// Adds to the board fixture a temporary folder and a queue of file names that stands in for the
// file dialogs. A test puts the next answer in dialogs.names, then presses the control that asks
// for a file. The folder goes away with the fixture, so no test sees another's files.
class GameFilesTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // Only the board made for the start of the test is given the queue here. The tests that
        // later build a new TMenuGEN hand it their file by path, through openAtStart or recordTo,
        // and so ask for no dialog.
        board->files().useDialogs(dialogs);
    }
    // Only builds the name inside the temporary folder; nothing is created, so a test can also
    // name a file that is not there.
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Gives null when the control of that name is not a push button, which is why the first test
    // asserts both buttons before using them.
    QPushButton* button(const char* name) { return qobject_cast<QPushButton*>(onScenario(name)); }
    QAction* item(const char* name) { return board->frame().findChild<QAction*>(QString::fromLatin1(name)); }

    // The scenario texts and board texts the windows show, as "NAME=TEXT" lines of a dump.
    std::vector<std::string> shownDump()
    {
        // The order matters, since the vectors are compared element by element with a runner's
        // dump: first all scenario keys, then all board keys, each in index order.
        std::vector<std::string> lines;
        // A default Scenario serves only for its key names; the texts come from the fields of the
        // window, so the comparison covers what the player sees and not the model behind it. The
        // same holds for the default Board below.
        const Scenario scenario;
        for (std::size_t i = 0; i < Scenario::size; ++i) {
            const std::string name(scenario.name(Scenario::key(i)));
            lines.push_back("scenario." + name + "=" + scenarioText(name.c_str()).toStdString());
        }
        const Board names;
        for (std::size_t i = 0; i < Board::size; ++i) {
            const std::string name(names.name(Board::key(i)));
            lines.push_back("board." + name + "=" + boardText(name.c_str()).toStdString());
        }
        return lines;
    }

    // A game played in the window, with the texts a player changes and the presses a player makes:
    // a "variabili" run with an order, played on automatically; then a new "casuali" run with
    // orders, the advisor, a day that an error stops, automatic play and a step past the end.
    void playAGame(const std::function<void()>& afterEachPress = [] {})
    {
        // The first run lasts nine days and the second six, and tests count on both numbers. The
        // callback runs at four points, not after every action: after the first confirm, after the
        // second run's first day, after the day stopped by the error, and at the very end. A call
        // added or moved here changes what RecordToWritesEveryPressAsItIsMade finds in its list.
        type(onScenario("durata"), QStringLiteral("9"));
        type(onScenario("TipoVendite"), QStringLiteral("variabili"));
        switchTutorModeOn();
        confirm();
        afterEachPress();
        type(onBoard("ordine_N3"), QStringLiteral("6"));
        nextDay();
        // One day has been played by hand, and automatic play takes the run on to its ninth. The
        // call returns when the play is over, so Nuova can be pressed straight after it.
        typeKey(onBoard("calcolo"), 'A');
        press(onBoard("Nuova"));
        type(onScenario("durata"), QStringLiteral("6"));
        type(onScenario("TipoVendite"), QStringLiteral("casuali"));
        switchTutorModeOn();
        confirm();
        type(onBoard("ordine_N1"), QStringLiteral("7"));
        type(onBoard("mag_N2"), QStringLiteral("B"));
        type(onBoard("ordine_N2"), QStringLiteral("5"));
        nextDay();
        afterEachPress();
        typeKey(onBoard("calcolo"), 'S');
        nextDay();
        type(onBoard("ordine_Ma"), QStringLiteral("abc"));
        nextDay();  // an error box
        afterEachPress();
        // The faulty text has to be replaced before play goes on, or the following days would meet
        // the same error. With the closing message the game thus leaves exactly two boxes, which
        // the replay test asserts.
        type(onBoard("ordine_Ma"), QStringLiteral("0"));
        typeKey(onBoard("calcolo"), 'A');
        nextDay();  // "Simulazione Terminata"
        afterEachPress();
    }

    QTemporaryDir folder;
    QueuedDialogs dialogs;
};

std::vector<std::string> scenarioAndBoardLines(const std::string& dump)
{
    // A runner's dump also holds "vehicle." lines, for which shownDump has no counterpart.
    // Dropping them makes the two lists comparable; vehicle positions are compared separately, in
    // the test that opens a recorded game.
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("vehicle.")) lines.push_back(line);
    return lines;
}

// Checks the geometry of the two file buttons against every visible direct child of the scenario
// window, then follows the window from entry to viewing and back to entry, where the buttons hide
// and return.
TEST_F(GameFilesTest, ButtonsStandInEmptySpaceAfterTheLastControlAndOnlyInEntryMode)
{
    QPushButton* apri = button("apriScenario");
    QPushButton* salva = button("salvaScenario");
    ASSERT_TRUE(apri && salva);
    EXPECT_EQ(apri->text(), QStringLiteral("Apri…"));
    EXPECT_EQ(salva->text(), QStringLiteral("Salva…"));
    for (QPushButton* b : {apri, salva}) {
        EXPECT_FALSE(b->toolTip().isEmpty());
        EXPECT_EQ(b->accessibleDescription(), b->toolTip());
    }
    // Direct children only, because their geometry is in the same coordinates as that of the
    // buttons; a deeper child's would be relative to its own parent and intersects would mean
    // nothing. Pictures are left out of the check, as are hidden controls, which cover nothing on
    // screen.
    for (QWidget* control : dati().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == apri || control == salva || dynamic_cast<Picture*>(control) || control->isHidden()) continue;
        for (QPushButton* b : {apri, salva})
            EXPECT_FALSE(b->geometry().intersects(control->geometry()))
                << b->objectName().toStdString() << " covers " << control->objectName().toStdString() << " "
                << (qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text().toStdString() : "");
    }
    EXPECT_TRUE(dati().rect().contains(apri->geometry()) && dati().rect().contains(salva->geometry()));
    // After the last control of the window's own tab order.
    EXPECT_EQ(onScenario("viaggio_N4_Mb")->nextInFocusChain(), apri);
    EXPECT_EQ(apri->nextInFocusChain(), salva);
    EXPECT_TRUE(apri->isVisible());

    // Once the scenario is confirmed, VediDati shows the same window for viewing, where opening a
    // file must not be offered. It is closed again before the menu items are checked, since they
    // are disabled while it is open.
    confirm();
    press(onBoard("VediDati"));
    EXPECT_TRUE(apri->isHidden());
    EXPECT_TRUE(salva->isHidden());
    closeScenarioWindow();
    // The board's file items wait while the scenario window is open.
    for (const char* name : {"azioneApri", "azioneSalvaScenario", "azioneSalvaPartita"})
        EXPECT_TRUE(item(name)->isEnabled());
    press(onBoard("Nuova"));
    EXPECT_TRUE(apri->isVisible());
    EXPECT_FALSE(item("azioneApri")->isEnabled());
}

// Saves with Ctrl+S and opens with Ctrl+O, both sent to an edit field, so the shortcuts have to
// work while a field has the focus. The texts are chosen to be hard to keep: blanks at both ends,
// an accented letter, a semicolon and an equals sign.
TEST_F(GameFilesTest, SaveThenOpenBringsBackEveryText)
{
    type(onScenario("durata"), QStringLiteral(" 30 "));
    // Pasted: the test keyboard types no accented letters.
    qobject_cast<QLineEdit*>(onScenario("Pos_N1"))->setText(QStringLiteral("Già; a=b"));
    type(onScenario("TipoVendite"), QStringLiteral("casuali"));
    dialogs.names = {path("lesson.txt")};
    QTest::keyClick(onScenario("durata"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scenarioText("durata"), QStringLiteral(" 30 "));  // the key is not typed into the field
    const QByteArray saved = contentsOf(path("lesson.txt"));
    EXPECT_TRUE(saved.startsWith("# Velisca: scenario\n# salvato il "));
    // The value is written as typed, with no trimming: the blank before 30 follows the equals sign
    // directly and the one after it stands before the line break.
    EXPECT_TRUE(saved.contains("\nscenario.durata= 30 \n"));
    // The value holds an equals sign itself, so reading it back must end the name at the first
    // one: "scenario.Pos_N1" and "Già; a=b". The file is UTF-8, hence the conversion before
    // comparing bytes.
    EXPECT_TRUE(saved.contains(QStringLiteral("\nscenario.Pos_N1=Già; a=b\n").toUtf8()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("lesson.txt")});

    // Every field checked below gets another value first; otherwise an open that did nothing would
    // pass.
    type(onScenario("durata"), QStringLiteral("12"));
    type(onScenario("Pos_N1"), QStringLiteral("7"));
    type(onScenario("TipoVendite"), QStringLiteral("fisse"));
    dialogs.names = {path("lesson.txt")};
    QTest::keyClick(onScenario("anno"), Qt::Key_O, Qt::ControlModifier);
    // One dialog for the save and one for the open: each shortcut asked exactly once.
    EXPECT_EQ(dialogs.asked, 2);
    EXPECT_EQ(scenarioText("durata"), QStringLiteral(" 30 "));
    EXPECT_EQ(scenarioText("Pos_N1"), QStringLiteral("Già; a=b"));
    EXPECT_EQ(scenarioText("TipoVendite"), QStringLiteral("casuali"));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Loading is all or nothing. The files start with a good line or a comment and fail later, so a
// loader that filled fields as it read would leave 30 in durata. Each failure gives one error box
// with the path, the line where there is one, and the reason.
TEST_F(GameFilesTest, AFileThatDoesNotLoadChangesNoFieldAndSaysWhereAndWhy)
{
    writeFile(path("bad.txt"), "scenario.durata=30\nscenario.anno=360\n  board.ordine_N1=4\n");
    writeFile(path("binary.txt"), QByteArray("scenario.durata=30\n\0\0", 21));
    writeFile(path("recorded.txt"), "scenario.durata=30\nconfirm\n");
    writeFile(path("unknown.txt"), "# a lesson\nscenario.nosuchname=3\n");
    // The reasons in the windows' language, the file and the line named.
    struct Case {
        QString file;
        QString reason;
    };
    for (const Case& c :
         {Case{path("bad.txt"), QStringLiteral(", riga 3: non è una riga di scenario: board.ordine_N1=4")},
          Case{path("binary.txt"), QStringLiteral(", riga 2: contiene un carattere NUL: non è un file di testo")},
          Case{path("recorded.txt"), QStringLiteral(", riga 2: non è una riga di scenario: confirm")},
          Case{path("unknown.txt"), QStringLiteral(", riga 2: nessun valore si chiama 'scenario.nosuchname'")},
          Case{path("missing.txt"), QStringLiteral(": non si può aprire: file o cartella inesistente")},
          Case{folder.path(), QStringLiteral(": è una cartella, non un file del gioco")}}) {
        // Emptied for each case, so that the size of one below means this file's box and not an
        // earlier one's.
        boxes.boxes.clear();
        dialogs.names = {c.file};
        press(button("apriScenario"));
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.file.toStdString();
        EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::error);
        EXPECT_TRUE(boxes.boxes[0].text.contains(c.file + c.reason)) << boxes.boxes[0].text.toStdString();
        // 200 and 365 are the texts the window starts with. They differ from the 30 and 360 in the
        // files, so a single field taken over would show.
        EXPECT_EQ(scenarioText("durata"), QStringLiteral("200"));
        EXPECT_EQ(scenarioText("anno"), QStringLiteral("365"));
    }
}

TEST_F(GameFilesTest, AFileDroppedOnTheScenarioWindowOpens)
{
    // The line ends in CR LF, as files from Windows do; the field must come out as "45", without
    // the carriage return.
    writeFile(path("drop.txt"), "scenario.durata=45\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("drop.txt"))});
    QWidget* target = onScenario("anno");  // an edit box would take the path as text
    // A drop follows an accepted enter event, so both are sent in that order. They only point to
    // the mime data, which therefore has to outlive them. The pointer position is the same for
    // both.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(scenarioText("durata"), QStringLiteral("45"));
    // A field the file does not name keeps its text, and the box dropped on did not take the path
    // as its own.
    EXPECT_EQ(scenarioText("anno"), QStringLiteral("365"));
}

TEST_F(GameFilesTest, ASaveThatFailsNamesTheFileAndTheReasonAndLeavesNoFile)
{
    const QString target = path("no-such-folder/lesson.txt");
    dialogs.names = {target};
    press(button("salvaScenario"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.contains(target)) << boxes.boxes[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(target));

    // An earlier file is never replaced by half a file: a cancelled dialog writes nothing.
    writeFile(path("kept.txt"), "scenario.durata=1\n");
    dialogs.names = {QString()};
    press(button("salvaScenario"));
    EXPECT_EQ(contentsOf(path("kept.txt")), QByteArray("scenario.durata=1\n"));
}

// Plays a game in the window, saves it, runs the saved script in a ScriptRunner and compares
// texts, day books and exported rows. The seeds in the record make the random sales come out the
// same in both.
TEST_F(GameFilesTest, ARecordedGameReplaysInVeliscaCliToTheSameBoardScenarioAndDayBook)
{
    playAGame();
    ASSERT_EQ(boardText("giorno"), QStringLiteral("6"));
    // The stopped day and the step past the end, one box each. With any other count the game was
    // not the one the rest of the test relies on.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    dialogs.names = {path("partita.txt")};
    item("azioneSalvaPartita")->trigger();
    const QByteArray record = contentsOf(path("partita.txt"));
    EXPECT_TRUE(record.contains("\nreseed ")) << record.toStdString();
    // The faulty text is recorded together with the step that failed on it, so the replay runs
    // into the same error and its book holds the same entries.
    EXPECT_TRUE(record.contains("\nboard.ordine_Ma=abc\nstep\n")) << record.toStdString();

    // velisca-cli FILE --csv: the script played with the day book streamed as velisca-cli does.
    std::ostringstream out, streamed;
    record::ScriptRunner runner(out, false);
    DayBookCsvStream rows(streamed, CsvForm::game);
    runner.streamDays(&rows, nullptr);
    const auto script = record::ScriptFile::read(path("partita.txt").toStdString());
    runner.run(script);
    // Throws away what the run printed, so that only the dump remains in the stream to be
    // compared.
    out.str("");
    runner.run("dump");
    EXPECT_EQ(scenarioAndBoardLines(out.str()), shownDump());
    EXPECT_EQ(csvOf(runner.game().book), csvOf(board->game().book));

    // The window's "Esporta giornate" holds the last run: the header and the last rows of the
    // streamed table, which went on through both runs.
    ASSERT_EQ(board->debrief().exportDays(path("giornate.csv")), std::nullopt);
    const QList<QByteArray> exported = contentsOf(path("giornate.csv")).split('\n');
    const QList<QByteArray> all = QByteArray::fromStdString(streamed.str()).split('\n');
    ASSERT_GT(exported.size(), 2);
    // Both tables end in a line break and so split into one empty last element each; these cancel
    // out. What remains as the difference is the nine rows of the first run.
    ASSERT_EQ(all.size(), exported.size() + 9);  // the first run's nine days
    EXPECT_EQ(all.front(), exported.front());
    // The difference in size is 9, so mid(10) skips the header at index 0 and the first run's rows
    // at 1 to 9. What follows must equal the export without its own header.
    EXPECT_EQ(all.mid(all.size() - exported.size() + 1), exported.mid(1));
    ASSERT_NE(runner.game().twin, nullptr);
    EXPECT_EQ(csvOf(runner.game().twin->book()), csvOf(board->game().twin->book()));
    // Fifteen days were played over both runs, yet the book counts six: a new run starts its count
    // afresh, while the streamed table went on.
    EXPECT_EQ(runner.game().book.daysRecorded(), 6);
}

TEST_F(GameFilesTest, AClickAndATextBetweenTwoDaysOfAutomaticPlayReplayWhereTheyCame)
{
    type(onScenario("durata"), QStringLiteral("10"));
    type(onScenario("TipoVendite"), QStringLiteral("casuali"));
    switchTutorModeOn();
    confirm();
    // A timer of zero fires as soon as events are processed, which automatic play does between
    // days. It has to be set before the key is typed, because that call returns only at the end of
    // the run; set afterwards, the order would come too late to be part of it.
    QTimer::singleShot(0, board.get(), [&] {
        type(onBoard("ordine_N4"), QStringLiteral("8"));
        press(onBoard("calcolo"));
    });
    typeKey(onBoard("calcolo"), 'A');
    ASSERT_EQ(boardText("giorno"), QStringLiteral("10"));
    dialogs.names = {path("partita.txt")};
    item("azioneSalvaPartita")->trigger();
    const QByteArray record = contentsOf(path("partita.txt"));
    EXPECT_TRUE(record.contains("\nadvise\nreseed ")) << record.toStdString();  // written day by day
    EXPECT_TRUE(record.contains("\nboard.ordine_N4=8\n")) << record.toStdString();

    // The order and the click came in the middle of automatic play, so equal texts and equal books
    // below show that the record puts them on the right day, not just that it holds them.
    std::ostringstream out;
    record::ScriptRunner runner(out, false);
    const auto script = record::ScriptFile::read(path("partita.txt").toStdString());  // the lines point into it
    runner.run(script);
    out.str("");
    runner.run("dump");
    EXPECT_EQ(scenarioAndBoardLines(out.str()), shownDump());
    EXPECT_EQ(csvOf(runner.game().book), csvOf(board->game().book));
}

TEST_F(GameFilesTest, RecordToWritesEveryPressAsItIsMade)
{
    // The file already holds something, to show what recordTo does with it: the earlier content is
    // kept beside it, under the same name with a tilde, before the new record takes its place.
    writeFile(path("live.txt"), "# yesterday's game\nconfirm\n");
    ASSERT_TRUE(board->files().recordTo(board.get(), path("live.txt")));
    EXPECT_EQ(contentsOf(path("live.txt~")), QByteArray("# yesterday's game\nconfirm\n"));
    std::vector<QByteArray> seen;
    // After every press the file is the record so far, sealed by its closing line.
    playAGame([&] { seen.push_back(sealedRecord(contentsOf(path("live.txt")))); });
    // One for each of the four points at which playAGame calls back.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].endsWith("\nconfirm\n"));
    // The texts the player changed, in board order (the picker only when the first run's advisor
    // had not picked B already), then the day's seed.
    const QByteArray secondRun = seen[1].mid(seen[1].lastIndexOf("\nconfirm\n"));
    EXPECT_TRUE(secondRun.startsWith("\nconfirm\nboard.ordine_N1=7\nboard.ordine_N2=5\n")) << secondRun.toStdString();
    EXPECT_TRUE(secondRun.contains("\nreseed "));
    EXPECT_TRUE(seen[1].endsWith("\nstep\n"));
    // With the closing line taken off, each state of the file must begin with the whole state
    // before it. The record thus only grows at its end, and the closing line is the one part
    // written anew.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_TRUE(seen[i].startsWith(seen[i - 1]));
    EXPECT_EQ(seen.back().toStdString(), board->files().record().text());
}

// Plays and saves a game, notes texts, book and vehicle places, then gives the file to a new board
// and compares. Afterwards it plays one more day and replays the continued record, so a record
// resumed from a replay must itself replay to the same state.
TEST_F(GameFilesTest, OpeningARecordedGameReplaysItOntoTheBoardWithoutItsMessages)
{
    playAGame();
    dialogs.names = {path("partita.txt")};
    item("azioneSalvaPartita")->trigger();
    const std::vector<std::string> played = shownDump();
    const std::string book = csvOf(board->game().book);
    // Looks the vehicles up anew at each call, so the same lambda serves the first board and the
    // one that replaces it.
    const auto vehicles = [this] {
        std::vector<QPoint> at;
        for (const char* name : {"Veicolo_Ma", "Veicolo_Mb", "Veicolo_N1", "Veicolo_N2", "Veicolo_N3", "Veicolo_N4"})
            at.push_back(boardPosition(onBoard(name)));
        return at;
    };
    const std::vector<QPoint> vehiclesPlayed = vehicles();

    // A fresh program opens the file at start.
    board.reset();
    QApplication::processEvents();
    // The played game left its two boxes here, and the new board uses the same recorder. Without
    // clearing, the check that the replay shows none would fail.
    boxes.boxes.clear();
    board = std::make_unique<TMenuGEN>(boxes);
    board->openAtStart(path("partita.txt"));
    // The student goes on recording into the same file: it is read before it is written again.
    ASSERT_TRUE(board->files().recordTo(board.get(), path("partita.txt")));
    board->show();
    // Gives the event loop time to finish opening before anything is compared.
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_FALSE(dati().isVisible());
    EXPECT_TRUE(boxes.boxes.empty());  // neither the error nor "Simulazione Terminata"
    EXPECT_EQ(shownDump(), played);
    EXPECT_EQ(vehicles(), vehiclesPlayed);
    EXPECT_EQ(csvOf(board->game().book), book);
    // The replay opens no box for the stopped day, but the error still has to be in the day book,
    // as it was when the game was played.
    EXPECT_NE(book.find("is not a valid integer value"), std::string::npos);

    // The record goes on from the replayed game, and a press more is on disk at once.
    nextDay();
    const QByteArray continued = sealedRecord(contentsOf(path("partita.txt")));
    EXPECT_TRUE(continued.startsWith("# Velisca: partita registrata\n# ripresa il ")) << continued.toStdString();
    // The first of the two steps is the one past the end from the saved game; the second is the
    // day pressed just now, already on disk.
    EXPECT_TRUE(continued.endsWith("\nauto\nstep\nstep\n")) << continued.toStdString();
    std::ostringstream out;
    record::ScriptRunner runner(out, false);
    const auto script = record::ScriptFile::read(path("partita.txt").toStdString());
    runner.run(script);
    out.str("");
    runner.run("dump");
    EXPECT_EQ(scenarioAndBoardLines(out.str()), shownDump());
}

TEST_F(GameFilesTest, ASecondGameAskingForTheRecordOfAFirstOneRecordsNowhere)
{
    ASSERT_TRUE(board->files().recordTo(board.get(), path("partita.txt")));
    confirm();
    const QByteArray first = contentsOf(path("partita.txt"));
    {
        // The second game has its own recorder, so its refusal is counted apart from the first
        // game's boxes. The block ends its life before the first game goes on, which shows that
        // its closing does not disturb the record either.
        MessageRecorder otherBoxes;
        TMenuGEN second(otherBoxes);
        EXPECT_FALSE(second.files().recordTo(&second, path("partita.txt")));
        ASSERT_EQ(otherBoxes.boxes.size(), 1u);
        EXPECT_EQ(otherBoxes.boxes[0].text,
                  QStringLiteral("La partita non si può registrare in %1: un'altra partita di Velisca si sta "
                                 "registrando in quel file. Questa partita non viene registrata.")
                      .arg(path("partita.txt")));
    }
    EXPECT_EQ(contentsOf(path("partita.txt")), first);
    // A backup appears only when an earlier file is taken over. The first game found none, and the
    // refused second one must not have got as far as making one.
    EXPECT_FALSE(QFile::exists(path("partita.txt~")));
    nextDay();
    EXPECT_TRUE(sealedRecord(contentsOf(path("partita.txt"))).endsWith("\nconfirm\nstep\n"));
}

TEST_F(GameFilesTest, AReplayedRecordThatIsNotWholeSaysSo)
{
    playAGame();
    dialogs.names = {path("partita.txt")};
    item("azioneSalvaPartita")->trigger();
    const QByteArray whole = contentsOf(path("partita.txt"));
    ASSERT_EQ(record::recordStateOf(whole.toStdString()), record::RecordState::whole);
    // The searched text is six characters long, so the cut falls just behind the last complete
    // step line. The script still plays to its end and only the closing line is gone, which sets
    // this case apart from the changed one.
    const QByteArray cut = whole.left(whole.lastIndexOf("\nstep\n") + 6);
    // Works on a copy, and changes a digit without changing the length. The closing line stays as
    // it was but no longer fits the text above it, so the state is "modified" and not
    // "incomplete".
    QByteArray changed = whole;
    changed.replace("scenario.R_pezzo=100", "scenario.R_pezzo=900");
    struct Case {
        QByteArray file;
        QString note;
    };
    for (const Case& c : std::vector<Case>{
             {whole, QString()},
             {cut, QStringLiteral("è incompleta: manca la riga che la chiude")},
             {changed, QStringLiteral("è modificata: non è più quella che il gioco ha scritto")},
         }) {
        writeFile(path("aperta.txt"), c.file);
        boxes.boxes.clear();
        board->openFile(path("aperta.txt"));
        if (c.note.isEmpty()) {
            // The whole record is the counter-case: it opens without a box. There is no note to
            // look for in a report, so the loop moves on.
            EXPECT_TRUE(boxes.boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.note.toStdString();
        EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::information);
        EXPECT_TRUE(
            boxes.boxes[0].text.startsWith(QStringLiteral("La partita registrata in %1 ").arg(path("aperta.txt"))))
            << boxes.boxes[0].text.toStdString();
        EXPECT_TRUE(boxes.boxes[0].text.contains(c.note)) << boxes.boxes[0].text.toStdString();
        // The run's report says so under its title.
        ASSERT_TRUE(board->debrief().saveReport(path("resoconto.pdf")));
        // Needs the pdftotext program on the machine; the dash sends the text to standard output.
        // If it cannot be started, waitForFinished returns false and the assertion stops the test.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path("resoconto.pdf"), QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString word = c.file == cut ? QStringLiteral("incompleta") : QStringLiteral("modificata");
        EXPECT_TRUE(
            QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Partita registrata: ") + word));
    }
}

TEST_F(GameFilesTest, ALongReplayShowsItsProgressAndAnnullaStopsItAtTheDayReached)
{
    // Automatic play without end, and step lines after it that are never reached.
    writeFile(path("lunga.txt"), "scenario.durata=2147483647\nconfirm\nauto\nstep\n");
    bool seen = false;
    QString label;
    QTimer watcher;
    watcher.setInterval(20);
    // Runs every 20 ms while openFile is at work, and looks the dialog up each time because it
    // does not exist when the timer starts. It returns until the dialog is visible, then notes the
    // label and clicks the dialog's button. It writes to locals by reference, so it is stopped as
    // soon as openFile returns.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = board->frame().findChild<QProgressDialog*>(QStringLiteral("rigioco"));
        if (!progress || !progress->isVisible()) return;
        seen = true;
        label = progress->labelText();
        // The window answers meanwhile: this timer runs, and Annulla is pressed as a player would.
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    watcher.start();
    // Returns only when the replay has ended or been stopped. With a run of 2147483647 days only
    // the click from the timer can end it in useful time, so a replay that let no events through
    // would hang here.
    board->openFile(path("lunga.txt"));
    watcher.stop();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(label.startsWith(QStringLiteral("Rigioco della partita registrata: giorno "))) << label.toStdString();
    const long long reached = std::stoll(board->game().board.text(BoardKey::giorno));
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 2147483647LL);
    // The replay stops between days: the day on the board and the number of days in the book
    // agree, with no day half played.
    EXPECT_EQ(board->game().book.daysRecorded(), reached);
    // A box says where the replay stopped; the record cannot go on from the middle of a line.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("La partita è stata rigiocata fino al giorno %1: il resto non è "
                                                  "stato giocato.")
                                       .arg(reached));
    EXPECT_NE(board->files().record().problem(), "");
    // The dialog may have been deleted or just hidden; either will do, as long as it is no longer
    // on screen.
    const auto* left = board->frame().findChild<QProgressDialog*>(QStringLiteral("rigioco"));
    EXPECT_TRUE(!left || !left->isVisible());
}

TEST_F(GameFilesTest, RegistroFollowsTheReplayedGame)
{
    playAGame();
    dialogs.names = {path("partita.txt")};
    item("azioneSalvaPartita")->trigger();
    // The number of entries in the book, taken before Nuova starts another run; the table has to
    // show this many rows again after the replay.
    const std::size_t days = board->game().book.size();

    // Another, shorter run is on the board and in the open Registro when the file is opened.
    press(onBoard("Nuova"));
    type(onScenario("durata"), QStringLiteral("4"));
    switchTutorModeOn();
    confirm();
    typeKey(onBoard("calcolo"), 'A');
    DayLogWindow& log = board->debrief().openLog();
    QTableView* table = nullptr;  // the day table, not the summary's small table
    // A QTableWidget is a QTableView as well, so the search finds both kinds; the cast leaves the
    // summary's table out.
    for (QTableView* view : log.findChildren<QTableView*>())
        if (!qobject_cast<QTableWidget*>(view)) table = view;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), 4);

    dialogs.names = {path("partita.txt")};
    item("azioneApri")->trigger();
    // Brings the open window up to the replayed game before its rows are counted. The table found
    // earlier is read again, so the log must follow the new game in the same view.
    board->debrief().catchUp();
    EXPECT_EQ(boardText("giorno"), QStringLiteral("6"));
    EXPECT_EQ(std::size_t(table->model()->rowCount()), days);
    const QAbstractItemModel& rows = *table->model();
    // The column is found by its heading, so the test holds when columns are moved; -1 stands for
    // not found and is caught by the assertion.
    int profit = -1;
    for (int column = 0; column < rows.columnCount(); ++column)
        if (rows.headerData(column, Qt::Horizontal).toString() == QStringLiteral("Profitto")) profit = column;
    ASSERT_GE(profit, 0);
    // The row count alone could match by chance; the last row's profit must also be the one the
    // board shows.
    EXPECT_EQ(rows.data(rows.index(rows.rowCount() - 1, profit)).toString(), boardText("Profitto"));
}

TEST_F(GameFilesTest, TheBoardOpensAScenarioAsANewGameAndAStartFileFillsTheFields)
{
    writeFile(path("lesson.txt"), "# lezione\nscenario.durata=50\nscenario.venditemax=6\n");
    confirm();
    // A day is played first, so that the 0 checked below shows a new game and not one that had yet
    // to begin.
    nextDay();
    dialogs.names = {path("lesson.txt")};
    item("azioneApri")->trigger();
    EXPECT_TRUE(dati().isVisible());
    EXPECT_EQ(boardText("giorno"), QStringLiteral("0"));
    EXPECT_EQ(scenarioText("durata"), QStringLiteral("50"));
    EXPECT_EQ(scenarioText("venditemax"), QStringLiteral("6"));

    board.reset();
    QApplication::processEvents();
    board = std::make_unique<TMenuGEN>(boxes);
    board->openAtStart(path("lesson.txt"));
    board->show();
    // The scenario window opens some time after the board is shown, so the test waits for it, for
    // five seconds at most, before it reads the field.
    ASSERT_TRUE(QTest::qWaitFor([this] { return dati().isVisible(); }, 5000));
    EXPECT_EQ(scenarioText("durata"), QStringLiteral("50"));
}

}  // namespace
}  // namespace velisca::ui::test
