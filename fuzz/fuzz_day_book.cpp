// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the day book: the input, played as the script fuzzer plays it, with both
// books streamed to a table as the days are played (velisca-cli --csv). The table rebuilt from
// what each book keeps, encoded day by day, is the streamed table's last run, byte for byte, in
// the form the input's first byte picks.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "advice/twin_run.hpp"
#include "fuzz/fuzz_script.hpp"
#include "model/day_book_csv.hpp"

namespace {

using namespace velisca;

void compare(const std::string& streamed, const DayBook& book, CsvForm form, const char* whose,
             const std::vector<std::string>& script)
{
    std::ostringstream rebuilt;
    writeDayBook(rebuilt, book, form);
    const std::string rows = rebuilt.str().substr(rebuilt.str().find("\r\n") + 2);
    if (streamed.ends_with(rows) && streamed.starts_with(rebuilt.str().substr(0, rebuilt.str().find("\r\n")))) return;
    std::cerr << "velisca fuzz (day book): the " << whose << " book rebuilt is not the streamed table's last run\n"
              << "rebuilt:\n"
              << rebuilt.str() << "streamed:\n"
              << streamed << "script:\n";
    for (const std::string& line : script) std::cerr << "  " << line << '\n';
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const CsvForm form = !input.empty() && (input.front() & 1) ? CsvForm::international : CsvForm::game;
    std::ostringstream player, advisor;
    DayBookCsvStream playerRows(player, form), advisorRows(advisor, form);
    fuzz::FuzzScript script;
    script.runner().streamDays(&playerRows, &advisorRows);
    if (script.play(input)) return 0;  // the script fuzzer's own findings are its to report
    const Game& game = script.runner().game();
    compare(player.str(), game.book, form, "player's", script.script());
    if (game.twin) compare(advisor.str(), game.twin->book(), form, "twin's", script.script());
    return 0;
}
