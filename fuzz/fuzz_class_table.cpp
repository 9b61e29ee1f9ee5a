// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the class table: the input is up to four students' files (split at the
// byte 0x01), ranked as velisca-cli --class ranks them. Every file has its row, every row the
// table's columns, the failures counted are rows with an error, and the order of the files
// changes no row that the same order gives again.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "record/class_table.hpp"

namespace {

using namespace velisca;

[[noreturn]] void fail(const std::string& problem, const std::string& table)
{
    std::cerr << "velisca fuzz (class table): " << problem << "\ntable:\n" << table << '\n';
    std::abort();
}

// A folder of this process's own for the students' files.
const std::string& folder()
{
    static const std::string made = [] {
        std::string name = "/tmp/velisca-fuzz-class-XXXXXX";
        if (!::mkdtemp(name.data())) std::abort();
        return name;
    }();
    return made;
}

// A game stays short: a run's length and the clock keep at most two characters, so no file
// plays more than a hundred days a run.
std::string shortGames(std::string_view file)
{
    std::string kept;
    while (!file.empty()) {
        const auto end = file.find('\n');
        std::string line(file.substr(0, end));
        file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
        for (const std::string_view name : {"durata", "giorno"})
            if (const auto at = line.find(name); at != std::string::npos && line.find('=', at) != std::string::npos)
                line = line.substr(0, std::min(line.size(), line.find('=', at) + 3));
        kept += line + '\n';
    }
    return kept;
}

// The table's lines, split into fields as a spreadsheet reads them (quotes by RFC 4180).
std::vector<std::vector<std::string>> rowsOf(const std::string& table, char separator)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const char c = table[i];
        if (quoted) {
            if (c == '"' && i + 1 < table.size() && table[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"')
            quoted = true;
        else if (c == separator) {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < table.size() && table[i + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else
            field += c;
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const CsvForm form = !input.empty() && (input.front() & 1) ? CsvForm::international : CsvForm::game;
    std::vector<std::string> files;
    for (int i = 0; i < 4 && !input.empty(); ++i) {
        const auto end = input.find('\x01');
        files.push_back(folder() + "/student-" + std::to_string(i) + ".txt");
        std::ofstream(files.back(), std::ios::binary) << shortGames(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    if (files.empty()) return 0;

    std::ostringstream first;
    const int failed = record::writeClassTable(first, files, form, false, false);
    const std::vector<std::string> columns = record::classTableColumns(false, false);
    const auto profitColumn =
        static_cast<std::size_t>(std::find(columns.begin(), columns.end(), "Profitto") - columns.begin());
    const auto rows = rowsOf(first.str(), form == CsvForm::game ? ';' : ',');
    if (rows.size() != files.size() + 1) fail("not one row a file", first.str());
    if (rows.front() != columns) fail("the header is not the table's columns", first.str());
    int withError = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].size() != columns.size()) fail("a row without the table's columns", first.str());
        if (std::find(files.begin(), files.end(), rows[i].front()) == files.end())
            fail("a row of no file", first.str());
        if (!rows[i].back().empty() && rows[i][profitColumn].empty()) ++withError;
    }
    if (failed > withError || failed < 0) fail("more failures counted than rows with an error", first.str());

    // A "casuali" day without a reseed line for it (a record cut or edited) draws its seed from
    // the clock, as in the game: such a row changes from one table to the next whatever the
    // order, and is left out of the comparison.
    const char separator = form == CsvForm::game ? ';' : ',';
    std::ostringstream again, reversedTable;
    record::writeClassTable(again, files, form, false, false);
    const std::vector<std::string> reversed(files.rbegin(), files.rend());
    record::writeClassTable(reversedTable, reversed, form, false, false);
    const auto byFile = [](const std::vector<std::vector<std::string>>& all) {
        std::map<std::string, std::vector<std::string>> rowOf;
        for (std::size_t i = 1; i < all.size(); ++i) rowOf[all[i].front()] = all[i];
        return rowOf;
    };
    const auto firstRows = byFile(rows);
    const auto againRows = byFile(rowsOf(again.str(), separator));
    const auto reversedRows = byFile(rowsOf(reversedTable.str(), separator));
    for (const auto& [file, row] : firstRows) {
        if (againRows.at(file) != row) continue;
        if (reversedRows.at(file) != row)
            fail("the order of the files changed a row:\n" + reversedTable.str(), first.str());
    }
    return 0;
}
