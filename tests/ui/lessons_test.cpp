// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons in the windows: the installed lessons and their window, the same demand for a class
// in the window and in velisca-cli, the tutor keys a lesson does not allow, saving a lesson,
// the lessons refused whole, and the record that names its lesson.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <sstream>

#include "board_fixture.hpp"
#include "model/day_book_csv.hpp"
#include "model/demand_generator.hpp"
#include "queued_dialogs.hpp"
#include "test_files.hpp"
#include "record/lesson_identity.hpp"
#include "record/script_runner.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/debrief.hpp"
#include "ui/lessons/lesson_library.hpp"
#include "ui/lessons/lesson_window.hpp"

namespace velisca::ui::test {
namespace {

// What a player types before each day: box and text.
using Day = std::vector<std::pair<const char*, const char*>>;
// Six days, two of them empty, so a day without typing is covered too. In the third day the
// warehouse is typed before the order. Six days fit in the 8-day scenarios these moves are played
// on, so no run reaches its end.
const std::vector<Day> someDays = {
    {{"ordine_N1", "9"}, {"ordine_Ma", "40"}}, {}, {{"mag_N2", "B"}, {"ordine_N2", "12"}}, {{"ordine_N4", "3"}}, {},
    {{"ordine_N3", "7"}, {"ordine_Mb", "25"}},
};

// The same moves as a script.
QByteArray scriptOf(const std::vector<Day>& days)
{
    // The order mirrors `play()`: one confirmation, then each day's boxes, then the step that ends
    // the day. The third of `someDays` gives "board.mag_N2=B", "board.ordine_N2=12" and "step"; an
    // empty day gives "step" alone. Both helpers must change together, or the comparisons with the
    // command line lose their meaning.
    QByteArray script = "confirm\n";
    for (const Day& day : days) {
        for (const auto& [box, text] : day) script += QByteArray("board.") + box + "=" + text + "\n";
        script += "step\n";
    }
    return script;
}

// Drives the real board with file names queued in `dialogs`: a test puts the name there first,
// then triggers the action that asks for it. GoogleTest builds the fixture anew for each test, so
// the files in `folder` are not shared between tests.
class LessonsTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        board->files().useDialogs(dialogs);
    }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QAction* item(const char* name) { return board->frame().findChild<QAction*>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) { return qobject_cast<QPushButton*>(onScenario(name)); }
    LessonWindow* lessonWindow() const { return board->lessonWindow(); }
    QString lessonShown() const { return lessonWindow() ? lessonWindow()->browser().toPlainText() : QString(); }

    // Opens a lesson from the board, as Partita › Apri lezione… does.
    void openLesson(const QString& file)
    {
        // With the scenario window closed first, finding it visible at the end shows that opening
        // the lesson brought it up. A failed ASSERT here returns from this helper only; the
        // calling test goes on.
        closeScenarioWindow();
        dialogs.names = {file};
        item("azioneApriLezione")->trigger();
        ASSERT_TRUE(dati().isVisible());
    }

    // Confirms and plays the days, typing on the board as a player does.
    void play(const std::vector<Day>& days)
    {
        confirm();
        for (const Day& day : days) {
            for (const auto& [box, text] : day) type(onBoard(box), QString::fromLatin1(text));
            nextDay();
        }
    }

    // A new program run: another board, the generator where another start-up left it.
    void startAgain(std::uint64_t startUpSeed)
    {
        // The old board is destroyed before the new one is built; assigning over it would have
        // both alive for a moment. The generator is seeded between the two because its state lives
        // outside the board and a new board in the same process does not stand for a new start-up.
        // The dialogs have to be handed over again, since they were given to the old board.
        board.reset();
        QApplication::processEvents();
        demandGenerator::seed(startUpSeed);
        board = std::make_unique<TMenuGEN>(boxes);
        board->files().useDialogs(dialogs);
        board->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return dati().isVisible(); }, 5000));
    }

    QTemporaryDir folder;
    QueuedDialogs dialogs;
};

TEST_F(LessonsTest, EveryInstalledLessonOpensFromTheMenuWithItsTitleAndTextInItsOwnWindow)
{
    // The list read from the folder is the reference for the menu, entry by entry. Both sizes are
    // asserted before the loop, because it uses one index for the two lists.
    const std::vector<InstalledLesson> installed = installedLessons(lessonFolder());
    ASSERT_EQ(installed.size(), 7u) << lessonFolder().toStdString();
    closeScenarioWindow();
    QMenu& menu = *board->actions().lezioni;
    ASSERT_TRUE(menu.isEnabled());
    ASSERT_EQ(menu.actions().size(), 7);
    // Measured before any lesson is opened, so that the loop can tell whether showing the lesson
    // window resized the board.
    const QSize frameSize = board->frame().size();
    for (std::size_t i = 0; i < installed.size(); ++i) {
        QAction* lesson = menu.actions()[qsizetype(i)];
        // The ampersand makes the digit the entry's shortcut key: the first lesson reads "&1", two
        // spaces and its title. The title is filled in last, so a percent sign in it is not taken
        // for a placeholder.
        EXPECT_EQ(lesson->text(), QStringLiteral("&%1  %2").arg(i + 1).arg(installed[i].title));
        lesson->trigger();
        ASSERT_TRUE(dati().isVisible()) << installed[i].path.toStdString();
        ASSERT_NE(lessonWindow(), nullptr);
        EXPECT_TRUE(lessonWindow()->isVisible());
        const QString shown = lessonShown();
        EXPECT_TRUE(shown.startsWith(installed[i].title)) << shown.toStdString();
        for (const char* part : {"Che cosa insegna.", "Sul tabellone.", "Su «Andamento».", "Domande per la classe."})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(part))) << part;
        EXPECT_EQ(scenarioText("durata"), QStringLiteral("120"));
        EXPECT_TRUE(item("azioneFinestraLezione")->isEnabled());
        EXPECT_TRUE(item("azioneFinestraLezione")->isChecked());
        // The board's window keeps its size and its client area; the lesson stands beside it.
        EXPECT_EQ(board->frame().size(), frameSize);
        EXPECT_EQ(board->size(), QSize(898, 720));
        EXPECT_TRUE(board->screen()->availableGeometry().contains(lessonWindow()->frameGeometry()));
        closeScenarioWindow();
    }
    // Hidden and shown again from Visualizza.
    item("azioneFinestraLezione")->trigger();
    EXPECT_FALSE(lessonWindow()->isVisible());
    EXPECT_FALSE(item("azioneFinestraLezione")->isChecked());
    item("azioneFinestraLezione")->trigger();
    EXPECT_TRUE(lessonWindow()->isVisible());
    // Closing the window by itself, without the menu entry, is a separate path that must also
    // clear the tick.
    lessonWindow()->close();
    EXPECT_FALSE(item("azioneFinestraLezione")->isChecked());
}

TEST(LessonFolder, IsTheInstalledOneBesideTheProgramOrTheSourcesOnesInTheBuildTree)
{
    QTemporaryDir root;
    // The program's folder exists from the start, while the lessons' folder is created only after
    // the first check. The same argument therefore gives an empty string first and the path later.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("games")));
    // Not installed, not in the build tree: no lessons.
    EXPECT_EQ(lessonFolderOf(root.filePath(QStringLiteral("games"))), QString());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("share/velisca/lezioni")));
    // The lessons are looked for beside the program's folder, not inside it: for a program in
    // ROOT/games they are in ROOT/share/velisca/lezioni. The expected path is cleaned, so the
    // answer must not keep a ".." in it.
    EXPECT_EQ(lessonFolderOf(root.filePath(QStringLiteral("games"))),
              QDir::cleanPath(root.filePath(QStringLiteral("share/velisca/lezioni"))));
    // These tests run from the build tree: the sources' lessons.
    EXPECT_EQ(lessonFolder(), QStringLiteral(VELISCA_SOURCE_LESSONS));
}

TEST_F(LessonsTest, ALessonOpenedAtStartFillsTheScenarioWindowAndShowsItsText)
{
    // The third lesson, whose scenario sets C_scorte_Ma to 2, the figure checked below. With fewer
    // than three lessons `at` throws instead of reading past the end.
    const InstalledLesson lesson = installedLessons(lessonFolder()).at(2);
    // The fixture's board is already shown, so it is replaced by one that gets the lesson's path
    // before its first `show()`. No dialog takes part, which is why no queued names are set.
    board.reset();
    QApplication::processEvents();
    board = std::make_unique<TMenuGEN>(boxes);
    board->openAtStart(lesson.path);  // velisca LESSON
    board->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return dati().isVisible(); }, 5000));
    EXPECT_EQ(scenarioText("C_scorte_Ma"), QStringLiteral("2"));
    ASSERT_NE(lessonWindow(), nullptr);
    EXPECT_TRUE(lessonWindow()->isVisible());
    EXPECT_TRUE(lessonShown().startsWith(lesson.title));
}

// Every «name» a lesson's text points to is something the windows show: a label or a button of
// the board or of the scenario window, a chart or a line of "Andamento", a window.
TEST_F(LessonsTest, EveryNameALessonPointsToIsShownByTheGame)
{
    // These two names are put in by hand; the rest is collected from the live windows below.
    // Duplicates do no harm, as the list is only searched.
    QStringList shown = {QStringLiteral("Andamento"), QStringLiteral("Registro")};
    // Reduces a label to the form a lesson quotes. " Om  Oa :" loses its outer spaces and its
    // colon, then adds "Om  Oa" as a whole, and "Om" and "Oa" as single words.
    const auto addText = [&shown](QString text) {
        text = text.trimmed();
        while (text.endsWith(QLatin1Char(':'))) text = text.chopped(1).trimmed();
        shown << text;
        shown << text.split(QLatin1Char(' '), Qt::SkipEmptyParts);  // the words of a heading row
    };
    for (QWidget* window : std::initializer_list<QWidget*>{board.get(), &dati()}) {
        for (const QLabel* label : window->findChildren<QLabel*>()) addText(label->text());
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) addText(b->text());
    }
    // The board paints some of its labels itself: their texts are still its labels'.
    for (const char* painted : {"Merce", "Giorni", "Posseduto", "mantenimento", "Venduto", "Om", "Oa", "Ob", "Ordine"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(painted))) << painted;
    closeScenarioWindow();
    for (const QChartView* view : board->debrief().openCharts().findChildren<QChartView*>()) {
        const QString title = view->chart()->title();
        // A chart can be quoted by its full title or by the part before the first colon. A title
        // without a colon is simply added twice.
        shown << title << title.section(QLatin1Char(':'), 0, 0);
        for (const QAbstractSeries* series : view->chart()->series()) shown << series->name();
    }
    // Captures what stands between one pair of guillemets, without running on into the next pair.
    // The class also matches a line break, so a name split over two lines is captured with the
    // break in it and is not found among the shown texts.
    const QRegularExpression quoted(QStringLiteral("«([^»]+)»"));
    for (const InstalledLesson& lesson : installedLessons(lessonFolder())) {
        // The file itself is read, not the lesson window, so names in the whole file are checked.
        // It has to be decoded as UTF-8 first, because the guillemets are more than one byte each.
        const QString text = QString::fromUtf8(contentsOf(lesson.path));
        for (const QRegularExpressionMatch& match : quoted.globalMatch(text))
            EXPECT_TRUE(shown.contains(match.captured(1)))
                << lesson.path.toStdString() << ": «" << match.captured(1).toStdString() << "»";
    }
}

struct SeededKind {
    const char* kind;
};
// GoogleTest finds this by argument-dependent lookup and prints the kind when a case fails,
// instead of the bytes of the struct.
void PrintTo(const SeededKind& kind, std::ostream* os) { *os << kind.kind; }

class SeededLesson : public LessonsTest, public ::testing::WithParamInterface<SeededKind> {};

TEST_P(SeededLesson, TwoProgramRunsWithTheSameMovesPlayTheSameDaysAsVeliscaCli)
{
    // The seed is fixed in the header and the duration of 8 is longer than the six days played, so
    // the run is still open when the books are compared.
    const QByteArray lesson = QByteArray("lezione.titolo=Classe\nlezione.seme=2024\nscenario.durata=8\n") +
                              "scenario.TipoVendite=" + GetParam().kind + "\nscenario.venditemax=9\n";
    writeFile(path("lezione.txt"), lesson);
    openLesson(path("lezione.txt"));
    play(someDays);
    const std::string first = csvOf(board->game().book);
    ASSERT_EQ(board->game().book.daysRecorded(), 6);

    // The generator starts from an arbitrary seed here. Equal books then show that the lesson's
    // seed, not the state left by the start-up, decides the demand.
    startAgain(987654321);
    openLesson(path("lezione.txt"));
    play(someDays);
    EXPECT_EQ(csvOf(board->game().book), first);

    // velisca-cli LESSON - --csv, with the moves on standard input.
    QProcess cli;
    cli.start(QStringLiteral(VELISCA_CLI),
              {QStringLiteral("--csv"), path("giornate.csv"), path("lezione.txt"), QStringLiteral("-")});
    ASSERT_TRUE(cli.waitForStarted());
    cli.write(scriptOf(someDays));
    // Ends the program's standard input. Without it a reader waiting for more lines would not
    // finish, and `waitForFinished` would time out.
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished());
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(contentsOf(path("giornate.csv")).toStdString(), first);

    // The demand is the lesson's own: another seed, other days.
    QByteArray other = lesson;
    // Only the seed changes. The start-up seed and the moves are those of the second run, so a
    // different book can come only from the lesson's own seed.
    other.replace("seme=2024", "seme=2025");
    writeFile(path("altra.txt"), other);
    startAgain(987654321);
    openLesson(path("altra.txt"));
    play(someDays);
    EXPECT_NE(csvOf(board->game().book), first);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeededLesson, ::testing::Values(SeededKind{"variabili"}, SeededKind{"casuali"}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(LessonsTest, ALessonWithoutSeedDrawsAsTheGameAlwaysHas)
{
    const QByteArray scenario = "scenario.durata=8\nscenario.TipoVendite=variabili\nscenario.venditemax=9\n";
    writeFile(path("lezione.txt"), "lezione.titolo=Senza seme\n" + scenario);
    openLesson(path("lezione.txt"));
    // Seeded after the lesson is opened and before `play()` confirms it, so the draws of the game
    // start from a known state. The runner below gets the same seed as its first line.
    demandGenerator::seed(31337);  // where the program's start left the generator
    play(someDays);
    EXPECT_NE(lessonShown().indexOf(QStringLiteral("La domanda è estratta a ogni partita.")), -1);

    // velisca-cli started from the same seed, without a lesson.
    std::ostringstream out;
    record::ScriptRunner runner(out, false);
    runner.run("seed 31337");
    // The scenario lines come before the script, whose first line is "confirm", so the figures are
    // in place when the run begins. The title line is left out: the runner plays plain lines, not
    // a lesson. The final line break makes the last piece an empty line, which the runner is given
    // too.
    for (const QByteArray& line : (scenario + scriptOf(someDays)).split('\n')) runner.run(line.toStdString());
    EXPECT_EQ(csvOf(runner.game().book), csvOf(board->game().book));
}

TEST_F(LessonsTest, TheTutorKeysALessonDoesNotAllowDoNothingAndItsWindowSaysSo)
{
    writeFile(path("solo-s.txt"), "lezione.titolo=Solo il consigliere\nlezione.consente=S\nscenario.Pos_N1=10\n");
    openLesson(path("solo-s.txt"));
    EXPECT_TRUE(lessonShown().contains(QStringLiteral("In questa lezione il gioco automatico (A) non è consentito.")))
        << lessonShown().toStdString();
    // Tutor mode is on before the confirmation, so a key that does nothing is held back by the
    // lesson and not by the mode being off. A is tried first: the day still at 0 shows that
    // nothing was played. S then fills in the order, which shows that the keys do reach the board.
    switchTutorModeOn();
    confirm();
    QWidget* calcolo = onBoard("calcolo");
    calcolo->setFocus();
    typeKey(calcolo, 'A');
    EXPECT_EQ(boardText("giorno"), QStringLiteral("0"));
    typeKey(calcolo, 'S');
    EXPECT_EQ(boardText("ordine_N1"), QStringLiteral("14"));  // the advisor ordered for shop 1

    writeFile(path("nessuno.txt"), "lezione.titolo=Da soli\nlezione.consente=nessuno\nscenario.Pos_N1=10\n");
    openLesson(path("nessuno.txt"));
    EXPECT_TRUE(lessonShown().contains(
        QStringLiteral("In questa lezione il consigliere (S) e il gioco automatico (A) non sono consentiti.")));
    switchTutorModeOn();
    confirm();
    // Opening the second lesson brought up another window, so the focus is given back before
    // typing. The pointer is still good because the board has not been replaced.
    calcolo->setFocus();
    typeKey(calcolo, 'S');
    typeKey(calcolo, 'a');
    EXPECT_EQ(boardText("ordine_N1"), QStringLiteral("0"));
    EXPECT_EQ(boardText("giorno"), QStringLiteral("0"));

    // A scenario file ends the lesson: the keys work again.
    writeFile(path("scenario.txt"), "scenario.Pos_N1=10\n");
    // Closed first, as in `openLesson()`, but the file goes through the general open action. With
    // no lezione lines in it, it counts as a scenario, and the limits of the previous lesson must
    // go with its window.
    closeScenarioWindow();
    dialogs.names = {path("scenario.txt")};
    item("azioneApri")->trigger();
    EXPECT_FALSE(lessonWindow()->isVisible());
    EXPECT_FALSE(item("azioneFinestraLezione")->isEnabled());
    switchTutorModeOn();
    confirm();
    calcolo->setFocus();
    typeKey(calcolo, 'S');
    EXPECT_EQ(boardText("ordine_N1"), QStringLiteral("14"));
}

TEST_F(LessonsTest, SavingTheScenarioOfALessonKeepsItsHeaderTitleTextSeedAndTheChangedFigures)
{
    writeFile(path("lezione.txt"),
              "# Velisca: lezione\nlezione.titolo=Da salvare\nlezione.seme=5\n"
              "lezione.consente=A\n#\n# **Che cosa insegna.** Molto.\n#\nscenario.durata=60\n");
    // The lesson is opened and saved with the scenario window's own buttons, not from the board's
    // menu, so this covers the other way in.
    dialogs.names = {path("lezione.txt")};
    press(button("apriScenario"));
    ASSERT_TRUE(lessonWindow() && lessonWindow()->isVisible());
    type(onScenario("Pos_N2"), QStringLiteral("33"));
    dialogs.names = {path("salvata.txt")};
    press(button("salvaScenario"));
    const QByteArray saved = contentsOf(path("salvata.txt"));
    // Each text is enclosed in line breaks, so only a whole line matches. The first line of the
    // file has no break before it and is checked on its own below. Pos_N2 was not in the lesson;
    // its line is there because the figure was typed.
    for (const char* line : {"\nlezione.titolo=Da salvare\n", "\nlezione.seme=5\n", "\nlezione.consente=A\n",
                             "\n# **Che cosa insegna.** Molto.\n", "\nscenario.durata=60\n", "\nscenario.Pos_N2=33\n"})
        EXPECT_TRUE(saved.contains(line)) << line << saved.toStdString();
    EXPECT_TRUE(saved.startsWith("# Velisca: lezione\n"));

    // Opened again, it is the same lesson with the figure changed.
    startAgain(1);
    dialogs.names = {path("salvata.txt")};
    press(button("apriScenario"));
    EXPECT_EQ(scenarioText("Pos_N2"), QStringLiteral("33"));
    EXPECT_TRUE(lessonShown().startsWith(QStringLiteral("Da salvare")));
    EXPECT_TRUE(lessonShown().contains(QStringLiteral("seme 5")));
}

struct BadLesson {
    const char* name;
    QByteArray text;
    const char* where;  // ", riga N: reason" as the box says it
};
void PrintTo(const BadLesson& lesson, std::ostream* os) { *os << lesson.name; }

// Joins the fixture's helpers with the parameter, so that each bad file is tried on a fresh board
// with a good lesson already open.
class RefusedLesson : public LessonsTest, public ::testing::WithParamInterface<BadLesson> {};

TEST_P(RefusedLesson, IsRefusedWholeWithOneItalianMessageAndNothingChanges)
{
    writeFile(path("buona.txt"), "lezione.titolo=Buona\nscenario.durata=77\n");
    dialogs.names = {path("buona.txt")};
    press(button("apriScenario"));
    ASSERT_EQ(scenarioText("durata"), QStringLiteral("77"));
    // A figure changed by hand after loading. If a refusal reloaded the good lesson or reset the
    // window, 360 would be lost even though the duration stayed at 77.
    type(onScenario("anno"), QStringLiteral("360"));
    const QString before = lessonShown();

    const QString file = path(GetParam().name);
    writeFile(file, GetParam().text);
    const QString message =
        QStringLiteral("La lezione non è stata aperta.\n") + file + QString::fromUtf8(GetParam().where);
    // Tries both ways of opening, from the scenario window and from the board's menu. The recorded
    // boxes are cleared and the name is queued again on each pass, because a dialog uses up its
    // name and exactly one message per attempt is expected.
    for (const bool fromTheBoard : {false, true}) {
        boxes.boxes.clear();
        dialogs.names = {file};
        if (fromTheBoard) {
            closeScenarioWindow();
            item("azioneApriLezione")->trigger();
        } else {
            press(button("apriScenario"));
        }
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::error);
        EXPECT_EQ(boxes.boxes[0].text, message);
        EXPECT_EQ(scenarioText("durata"), QStringLiteral("77"));
        EXPECT_EQ(scenarioText("anno"), QStringLiteral("360"));
        EXPECT_EQ(lessonShown(), before);
        EXPECT_EQ(board->files().lesson()->title, "Buona");
    }
}

// Each file breaks one rule, and the message gives the line where it is found. The seed
// 99999999999 is above 4294967295, the largest 32-bit value. The byte E9 opens a three-byte UTF-8
// sequence but is followed by a line break. "Durata" differs from the valid name only by its
// capital.
INSTANTIATE_TEST_SUITE_P(
    Lessons, RefusedLesson,
    ::testing::Values(
        BadLesson{"campo.txt", "lezione.titolo=T\nlezione.colore=blu\nscenario.durata=5\n",
                  ", riga 2: l'intestazione non ha un campo lezione.colore (i campi sono titolo, seme e consente)"},
        BadLesson{"ripetuto.txt", "lezione.titolo=T\nlezione.seme=1\nlezione.seme=2\n",
                  ", riga 3: il campo lezione.seme è ripetuto (c'è già alla riga 2)"},
        BadLesson{"seme.txt", "lezione.titolo=T\nlezione.seme=99999999999\n",
                  ", riga 2: il seme (lezione.seme) è un numero intero da 0 a 4294967295, non «99999999999»"},
        BadLesson{"utf8.txt", "lezione.titolo=T\n# perch\xE9\n", ", riga 2: non è testo UTF-8"},
        BadLesson{"scenario.txt", "lezione.titolo=T\nscenario.Durata=5\n",
                  ", riga 2: non è una riga dello scenario: «scenario.Durata=5» (scenario.NOME=TESTO, con NOME uno "
                  "dei 41 dati)"},
        BadLesson{"partita.txt", "lezione.titolo=T\nscenario.durata=5\nconfirm\nstep\n",
                  ", riga 3: una lezione contiene solo l'intestazione, il testo e le righe scenario.NOME=TESTO, non "
                  "«confirm»"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Names of test cases may hold only letters, digits and underscores, so the extension is
        // cut off: "campo.txt" becomes "campo".
        return name.substr(0, name.find('.'));
    });

TEST_F(LessonsTest, AfterApriTheConfirmButtonHasTheFocusAndTakesTheTutorModeKey)
{
    writeFile(path("lezione.txt"), "lezione.titolo=T\nscenario.durata=30\n");
    dialogs.names = {path("lezione.txt")};
    press(button("apriScenario"));
    ASSERT_EQ(scenarioText("durata"), QStringLiteral("30"));
    EXPECT_EQ(QApplication::focusWidget(), onScenario("conferma"));
    // The key goes to whichever widget has the focus, as a real key press would, and not to a
    // button chosen by the test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T);
    EXPECT_TRUE(dati().tutorMode());
    // A file that does not load gives the focus back too.
    dialogs.names = {path("mancante.txt")};
    press(button("apriScenario"));
    EXPECT_EQ(QApplication::focusWidget(), onScenario("conferma"));
}

TEST_F(LessonsTest, ARecordedGameNamesItsLessonAndKeepsNamingItWhenReplayedAndContinued)
{
    writeFile(path("lezione.txt"),
              "lezione.titolo=Registrata\nlezione.seme=12\nscenario.durata=5\n"
              "scenario.TipoVendite=variabili\n");
    openLesson(path("lezione.txt"));
    // One day with an order and one without, out of a duration of 5, so the game can be continued
    // after it is replayed.
    play({{{"ordine_N1", "4"}}, {}});
    dialogs.names = {path("partita.txt")};
    item("azioneSalvaPartita")->trigger();
    const std::string record = contentsOf(path("partita.txt")).toStdString();
    const auto named = record::lessonOfRecord(record);
    ASSERT_TRUE(named.has_value()) << record;
    EXPECT_EQ(named->title, "Registrata");
    EXPECT_EQ(named->fingerprint, record::identityOf(*board->files().lesson()).fingerprint);
    // The seed must stand directly before the confirmation, because that is where the lesson's
    // seed takes effect. A replay that met it later would draw another demand.
    EXPECT_NE(record.find("\nseed 12\nconfirm\n"), std::string::npos) << record;
    const std::string book = csvOf(board->game().book);

    // Replayed on another run of the program: the same days, the lesson named, its window gone.
    startAgain(5);
    closeScenarioWindow();
    dialogs.names = {path("partita.txt")};
    item("azioneApri")->trigger();
    EXPECT_EQ(csvOf(board->game().book), book);
    // Either state will do: the new board may not have made a lesson window at all, or may have it
    // hidden.
    EXPECT_TRUE(board->lessonWindow() == nullptr || !board->lessonWindow()->isVisible());
    EXPECT_EQ(record::lessonOfRecord(board->files().record().text()), named);
    // Plays one day beyond the recorded ones before saving again, so the second file is a
    // continued game and not a copy of the first. A record that had lost its lesson would give an
    // empty optional, which differs from `named`.
    nextDay();
    dialogs.names = {path("ripresa.txt")};
    item("azioneSalvaPartita")->trigger();
    EXPECT_EQ(record::lessonOfRecord(contentsOf(path("ripresa.txt")).toStdString()), named);
}

}  // namespace
}  // namespace velisca::ui::test
