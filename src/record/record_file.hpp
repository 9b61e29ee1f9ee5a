// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "record/file_identity.hpp"
#include "record/record_seal.hpp"

namespace velisca::record {

// The file a game is recorded into while it is played (velisca --record FILE). It belongs to
// that game for as long as the game runs: an advisory lock on it keeps a second game asking for
// the same file out, so the second one records nowhere and the first one's record is never
// moved or deleted under it. The file always ends with the closing line that seals it
// (record_seal.hpp), and each addition is written whole or not at all: on a disk that fills
// up, the file stays the record of the presses before, sealed, and the failure is the system's
// reason. A symbolic link is written through to its file.
class RecordFile {
public:
    // Takes path for this game. A game already there (the file is not empty) is first kept
    // beside it as path~. Null with the reason when another game records into it or the file
    // cannot be written.
    static std::unique_ptr<RecordFile> open(const std::string& path, const std::string& text, std::string& error);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const std::string& path() const { return path_; }

    // Adds whole lines before the closing line, which then seals them too; false with the
    // system's reason when they could not be written, the file left as it was.
    bool append(std::string_view lines, std::string& error);
    // The file becomes text and its closing line, whole or not at all (a replayed game whose
    // record goes on from the file's lines); false with the reason, the file left as it was.
    bool replace(std::string_view text, std::string& error);

private:
    RecordFile(std::string path, std::string target, int fd)
        : path_(std::move(path)), target_(std::move(target)), fd_(fd)
    {
    }

    std::string path_;
    std::string target_;  // the file itself, links followed
    int fd_;
    RecordSeal seal_;             // of everything before the closing line
    unsigned long long end_ = 0;  // where the closing line begins
    std::string closing_;         // the closing line on the disk
};

// The reason a second game gets when the file is taken.
inline constexpr std::string_view recordFileTaken = "another game of Velisca is being recorded into it";

// Whether a file is being recorded into by this program: no other save may replace it, or the
// record would go on into a file that no longer has a name.
bool isBeingRecorded(const FileIdentity& file);
inline constexpr std::string_view recordedHere = "this game is being recorded into it";

}  // namespace velisca::record
