// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/script_runner.hpp"

#include <string>

#include "record/lesson_run.hpp"
#include "record/play_line.hpp"
#include "record/script_prefixes.hpp"
#include "record/vehicle_names.hpp"
#include "model/errors.hpp"
#include "model/host.hpp"
#include "model/new_game.hpp"
#include "model/run_summary.hpp"

namespace velisca::record {

namespace {

// The help text names the main board's track lengths where it marks them {shops}, {Ma} and {Mb}.
std::string withTrackLengths(std::string text)
{
    // The lengths are asked of the board each time the text is built, so the help follows them
    // without being edited.
    for (auto [mark, track] :
         {std::pair{"{shops}", Track::shops}, std::pair{"{Ma}", Track::Ma}, std::pair{"{Mb}", Track::Mb}}) {
        const std::string_view m = mark;
        // The search goes on from where the number was just put in. Digits cannot match a mark, so
        // the loop moves forward and ends when the last mark is gone.
        for (std::size_t at = text.find(m); at != std::string::npos; at = text.find(m, at))
            text.replace(at, m.size(), std::to_string(boardTrackLength(track)));
    }
    return text;
}

// Takes the name as the script gave it, prefix included. It does not return, which is why print
// may use a key or node right after the test that calls it.
[[noreturn]] void unknownValue(std::string_view name)
{
    throw ScriptError("no value is named '" + lineForMessage(name) + "'");
}

}  // namespace

// game_ is built on host_, so the class must declare host_ first: members are made in the order of
// their declaration, not in the order written here. The runner keeps writing to out, which must
// therefore outlive it.
ScriptRunner::ScriptRunner(std::ostream& out, bool trace) : out_(out), host_(out), game_(host_)
{
    // The board lives inside game_, so its address is given only here in the body, once game_
    // exists.
    if (trace) host_.traceDaysOf(&game_.board);
}

// The views in the ScriptLine point into line, which lasts for the whole call. A line that cannot
// be read raises a plain ScriptError here, without file or number.
void ScriptRunner::run(std::string_view line) { run(readScriptLine(line)); }

// Carries out one line. A lesson field is only stored; all other kinds go to playLine first, and
// what it does not take is handled here if it is a dump or a print. A game error is printed and
// the method carries on, while a ScriptError leaves it and so stops the script.
void ScriptRunner::run(const ScriptLine& line)
{
    // The command loop is where the game's errors are shown, as the error box shows them.
    if (line.kind == ScriptLine::Kind::lessonField) {
        // The first field begins the lesson and later ones add to it; making it anew each time
        // would lose the fields already read.
        if (!lesson_) lesson_.emplace();
        // Outside the try below, so what this raises goes to the caller and is not printed as a
        // game message.
        applyLessonField(*lesson_, line.name, line.text);
        // No day has been played, so the steps after the try have nothing to do.
        return;
    }
    try {
        // Comes before playLine, which plays the confirm itself. The rules are those of the lesson
        // as read so far, so a lesson field placed after a confirm counts from the next confirm
        // on; without a lesson the pointer is null.
        if (line.kind == ScriptLine::Kind::confirm) beginRun(lesson_ ? &lesson_->rules : nullptr);
        // False means that playLine left the line alone. Kinds other than these two, a comment for
        // example, then do nothing.
        if (!playLine(game_, line)) {
            if (line.kind == ScriptLine::Kind::dump) dump();
            if (line.kind == ScriptLine::Kind::print) print(line.name);
        }
    } catch (const GameError& error) {
        // The full stop is added here, as the error's own text comes without it. A ScriptError,
        // such as the one for an unknown name in print, is not a GameError and passes this catch.
        out_ << "message: " << error.message() << ".\n";
    }
    // Done after each line that gets this far, a failed one included, because the line may have
    // given the game a new twin whose book has no stream yet.
    attachAdvisorStream();
    // Tested outside the try and after the line is finished, so the days it played are complete
    // and the limit is not mistaken for a message of the game.
    if (host_.pastTheLimit()) throw DayLimitReached(host_.limit());
}

void ScriptRunner::run(const ScriptFile& script)
{
    for (const NumberedLine& line : script.lines()) {
        try {
            run(script.read(line));
        } catch (const ScriptFileError&) {
            // Raised by script.read, and already naming the file and the line.
            throw;
        } catch (const ScriptError& error) {
            throw ScriptFileError(script.name(), line.number, error.what());
        }
    }
}

// The player's book is there from the start and gets its stream at once. The advisor's belongs to
// a twin that may not exist yet, so that pointer is kept for later. Both stay the caller's
// property and must last as long as the runner plays.
void ScriptRunner::streamDays(DayStream* player, DayStream* advisor)
{
    game_.book.setStream(player);
    advisorStream_ = advisor;
    // Covers a twin that exists already; later ones are reached by the call after each line.
    attachAdvisorStream();
}

void ScriptRunner::attachAdvisorStream()
{
    // Called again and again with the same pointer, so setStream must bear being repeated. A null
    // advisor stream does nothing here: it does not take away one that a twin already has.
    if (advisorStream_ && game_.twin) game_.twin->book().setStream(advisorStream_);
}

// Writes the name just as it was asked for, then "=" and the text, so a scenario or board value
// comes out in the form of the script line that would set it. The prefix picks the record, and a
// name with none of the three is refused like an unknown one.
void ScriptRunner::print(std::string_view name) const
{
    if (name.starts_with(scenarioPrefix)) {
        const auto key = game_.scenario.find(name.substr(scenarioPrefix.size()));
        if (!key) unknownValue(name);
        out_ << name << '=' << game_.scenario.text(*key) << '\n';
    } else if (name.starts_with(boardPrefix)) {
        const auto key = game_.board.find(name.substr(boardPrefix.size()));
        if (!key) unknownValue(name);
        out_ << name << '=' << game_.board.text(*key) << '\n';
    } else if (name.starts_with(vehiclePrefix)) {
        const auto node = findVehicle(name.substr(vehiclePrefix.size()));
        if (!node) unknownValue(name);
        // Where a vehicle stands is asked of the host, not of the game's records. This output is
        // for reading only: a script line "vehicle.Ma=0" is no command.
        out_ << name << '=' << host_.offset(*node) << '\n';
    } else {
        unknownValue(name);
    }
}

// Writes the scenario, then the board, then the vehicles, each in its own index order, so two
// dumps can be compared line by line. The prefixes are the ones the script reader knows, which
// gives the scenario and board lines the form of assignments.
void ScriptRunner::dump() const
{
    for (std::size_t i = 0; i < Scenario::size; ++i) {
        const auto key = Scenario::key(i);
        out_ << scenarioPrefix << game_.scenario.name(key) << '=' << game_.scenario.text(key) << '\n';
    }
    for (std::size_t i = 0; i < Board::size; ++i) {
        const auto key = Board::key(i);
        out_ << boardPrefix << game_.board.name(key) << '=' << game_.board.text(key) << '\n';
    }
    // The two arrays are read side by side: the name and the node at one index must mean the same
    // vehicle. A change to the order of one needs the same change in the other, or offsets appear
    // under the wrong names.
    for (std::size_t i = 0; i < vehicleNames.size(); ++i)
        out_ << vehiclePrefix << vehicleNames[i] << '=' << host_.offset(nodesInDayOrder[i]) << '\n';
}

std::string versionText(std::string_view program)
{
    std::string text(program);
    // VELISCA_VERSION must be a macro holding a string literal, because it is joined to its
    // neighbours at compile time; a string variable would not build here.
    text += " " VELISCA_VERSION "\n";
    text +=
        "Copyright (C) 2011-2026 The Velisca developers\n"
        "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    return text;
}

// Builds the help from two fixed blocks with the list of summary figures between them, and fills
// in the track lengths last.
std::string usage()
{
    // The raw text begins right after the bracket, so the help has no empty first line. Its line
    // breaks and indents are printed as they stand, which means re-indenting the source would
    // change the output.
    std::string text = R"(usage: velisca-cli [--trace] [--csv FILE] [--advisor-csv FILE] [--csv-international]
                   [--summary] [--best-plan] [--best-plan-csv FILE] [--best-plan-time SECONDS]
                   [FILE...]
       velisca-cli --class [--summary-columns] [--no-best-plan] [--best-plan-time SECONDS]
                   [--csv-international] FILE...

Plays Velisca from a script: one command a line, read from the FILEs in turn, or from
standard input when none is named ("-" names standard input too). Each line is carried out
at once against one scenario and one board, exactly as the game does when the player types
the same texts and presses the same buttons.

  scenario.NAME=TEXT  the scenario parameter NAME gets TEXT (all after the first "=")
  board.NAME=TEXT     the board value NAME gets TEXT, the same way
  confirm             "conferma i dati": initial stocks, Ven_F and the ten hints; starts a
                      new day book and the advisor's twin run
  step                "Giorno successivo": one day step, vehicles included
  advise              one run of the reorder advisor
  auto                automatic play to the end of the run
  new                 "Nuova": the new-game reset, TipoVendite back to "fisse"
  print NAME          prints NAME=TEXT; NAME has its prefix scenario., board. or vehicle.
  dump                prints every scenario parameter, board value and vehicle offset
  seed N              seeds the demand generator so that "variabili" runs repeat
  lezione.NAME=TEXT   a lesson's header: lezione.titolo=TITLE begins a lesson, whose optional
                      lezione.seme=N (0 to 4294967295) every later confirm takes as the
                      window's does: the same "variabili" days, and "casuali" days reseeded
                      from N in a fixed way; lezione.consente=S A (the tutor keys a student
                      may use) is the window's alone. A FILE's lesson fields are checked
                      whole before it is played (names, repeats, texts); see docs/lessons.md
  reseed N            the next "casuali" day reseeds the generator with N (0 to 4294967295)
                      instead of a clock reading; each reseed line queues one seed, for one
                      day, in order (recorded games replay their "casuali" days this way)
  # ...               a comment

Scripts are read kindly, as teachers write them in any editor: empty lines and lines of
blanks are ignored, and so are lines whose first character other than a blank is "#";
blanks before and after a command and between a command and its argument do not count
(  print   board.giorno  ); CRLF line ends read as LF; a UTF-8 byte-order mark at the start
is skipped; N may have a sign (seed +5). The TEXT of an assignment is exactly what follows
the first "=" up to the line end, blanks included, as the game will read it.

Vehicles vehicle.N1 to vehicle.N4, vehicle.Ma and vehicle.Mb are the pixels each vehicle
stands from home along its track ({shops} for the shops, {Ma} for A, {Mb} for B).

Every text the game shows in a message box is printed as "message: TEXT"; errors carry
the full stop of the error box, and the script goes on with its next line.
  --trace              after every day played, prints the day, the six stocks, Ven_TN and
                       Profitto
  --csv FILE           writes the day book of the run to FILE as the days are played: a header
                       row with the column names, then one row for every day whose clock moved
                       (a day an error stopped too, with its message in the column messaggio);
                       ";" between fields and the game's own texts (decimal comma), UTF-8,
                       quoted where a field holds ";", a quote or a line end, and a text that
                       a spreadsheet would take as a formula begins with an apostrophe
  --advisor-csv FILE   the same for the advisor's twin: the same scenario played by the reorder
                       advisor and the day step beside the player's run, on the player's demand
  --csv-international  both tables in the international form: "," between fields and a decimal
                       point in every number
  --summary            after the script, prints the summary of the run as lines
                       "summary: NAME=VALUE", one a figure, in this order:
)";
    // The indent is one blank short of the column the help uses, because each name brings its own
    // blank in front.
    std::string line = "                      ";
    // Taken from summaryNames(), so a figure added there shows up in the help by itself, in the
    // same order.
    for (const std::string& name : summaryNames()) {
        // The 1 is the blank before the name. A line of 80 characters still takes a name of 14,
        // which makes exactly 95; a name of 15 would make 96 and starts the next line.
        if (line.size() + 1 + name.size() > 95) {
            text += line + "\n";
            line = "                      ";
        }
        line += " " + name;
    }
    // The loop writes a line out only when the next name does not fit, so the last one is still
    // waiting here.
    text += line + "\n";
    text += R"(                       (_Nk: shop k; _X: node Ma, Mb, N1..N4; _L: supply link Ma, Mb, Nk_Ma,
                       Nk_Mb; _consigliere: the advisor's twin; _differenza: twin minus player)
  --best-plan          after the script (and the summary), plans the best possible run on the
                       demand the run met, known in advance (the whole run for "fisse", the
                       days played for "variabili" and "casuali"), plays the plan through the
                       game and prints "summary: NAME=VALUE" lines: Profitto_migliore,
                       limite_migliore (no plan can earn more), livello_servizio_migliore,
                       quota_del_migliore (the player's profit as a share of the best, in %)
                       and Profitto_migliore_senza_perdite (the best plan that never replaces
                       a shipment on the road). A scenario the game cannot play gives the
                       game's error on standard error, no plan, and exit status 2
  --best-plan-csv FILE the day book of the best plan, in the form of --csv
  --best-plan-time SECONDS
                       the time the planner may take (default 3; from 0.01 to 3600); with
                       --class, each plan of the class
  --class FILE...      the class table: replays every FILE as a recorded game of its own (a
                       fresh scenario and board each, the demand generator at seed 0 until the
                       file seeds it, quietly, the files side by side on every core) and prints
                       one table in the form of --csv (with --csv-international, its
                       international form), one row a file. Columns: file, lezione, giorni
                       (days played of the run, "20 di 120"), Profitto, livello_servizio,
                       Profitto_consigliere (the advisor on the same scenario and demand),
                       Profitto_migliore (the best plan on the same scenario and demand, as
                       --best-plan finds it, of the days played; each distinct demand planned
                       once, the plans side by side on every core, each given the time that
                       lets the class end in about 4 seconds, or --best-plan-time: a time
                       long enough for every search to end by itself gives the same figures
                       at every run), quota_del_migliore (Profitto
                       as a share of it, in percent), segnalazioni, registrazione ("integra", "incompleta" without its
                       closing line, "modificata" since the game wrote it, empty for a script
                       written by hand) and errore. What a game tells is found by replaying it;
                       the game described is the file's last run that played a day. The
                       class's lesson is the one most records name in their header (confirmed
                       by the fingerprint of the scenario the replay confirms), else the
                       scenario most files start with. Flags: "altra lezione: TITLE",
                       "scenario cambiato: Pos_N1, Pos_N2" (texts that leave the lesson's
                       scenario, at a confirmation or during the run), "incompleta: 20 di
                       120 giorni", "consigliere: 14 volte" (S presses), "automatica dal
                       giorno 41", "ricominciata 2 volte" (games that played days before it,
                       ended by "Nuova" or a new confirmation), "errore nei giorni 5, 7",
                       "registrazione incompleta", "registrazione modificata" (listed apart)
                       and "il meglio possibile non si calcola: REASON" (the game's own error).
                       The
                       games of the class's lesson on its scenario come first, ranked by
                       quota_del_migliore (by Profitto with --no-best-plan), those without a flag of help, a cut or a restart before the
                       others; games of another lesson or scenario follow apart, in the order
                       given; then the files
                       that tell no game, with the reason in errore (not readable, not a plain
                       file, larger than 16 MB, not text, a line that is no command or sets a
                       value the board does not let a player type, a "casuali" day without its
                       seed, more than 100,000 days), and the exit status is then 2.
  --summary-columns    with --class: every other figure of --summary as a column, then
                       limite_migliore, livello_servizio_migliore and
                       Profitto_migliore_senza_perdite, before errore
  --no-best-plan       with --class: no best plans, no Profitto_migliore and
                       quota_del_migliore columns: the table of the replays alone, at once
  --help               prints this text
  --version            prints the version and the licence

Every FILE is read whole and checked before any line is played: a file that cannot be
read, a folder, or a file that is not UTF-8 text (a NUL character, invalid UTF-8) is
reported on standard error as FILE: reason, or FILE:LINE: reason. A line that is no
command, or a NAME that no record holds, is reported with its file and line number when the
script reaches it. A table file that cannot be opened stops the program before the first
line is played, and one that cannot be written is reported at the end, each with one line
naming the file and the reason. A table may not be one of the scripts, nor the other table
(names are compared as files, not as spellings). A failure to write to standard output (a
full disk, a closed output) is reported at the end. In all these cases the program stops
with exit status 2; otherwise it exits 0. A recorded game that is not whole (see --class)
is played all the same, after one line on standard error that says so.
)";
    // Done on the finished text, so a mark is replaced in whichever block it stands. Other braces
    // are left alone, but a mark spelled differently from the three would be printed as it is.
    return withTrackLengths(text);
}

}  // namespace velisca::record
