// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velisca::ui::test {

// A class's folder at the end of a lesson, as the students left it: each student's recorded
// game of the lesson in the file, written as the window records a game, with its closing line.
// Each student orders by a rule of their own (when a node's stock falls to a point, a lot of
// their own, from the warehouse they chose); one asked the advisor now and then, and one left
// before the end, without the closing line. Every file is dated some minutes ago, as a game
// saved during the lesson is. Returns the files written; raises the reading's error when the
// lesson cannot be read, std::runtime_error when a file cannot be written.
std::vector<std::filesystem::path> writeClassOfLesson(const std::filesystem::path& lesson,
                                                      const std::filesystem::path& folder);

}  // namespace velisca::ui::test
