// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace velisca::record {

// The one writer of every file the game saves, in velisca-cli and in the windows alike.
//
// A regular file (or one not there yet) is written under a hidden temporary name in its own
// folder, ".NAME.velisca-XXXXXX", and takes its name only once every byte is written, flushed
// to the disk and counted back, so a write that fails (a full disk, a lost connection) leaves
// whatever stood there before. The file keeps its permissions (and owner, where the system
// lets it); a symbolic link is written through, to the file it names. A device or a pipe
// (/dev/null, /dev/full, a FIFO) is written directly and never replaced. The first failure of
// the system is remembered with its reason.
//
// A temporary file is removed when the write fails, when the writer is dropped unfinished and,
// once removeTemporaryFilesOnSignals() has been called, when the program is stopped by Ctrl+C,
// SIGTERM or SIGHUP. Only a program killed outright (kill -9, a power cut) leaves one behind.
class OutputFile {
public:
    // Opens path for writing; on failure returns null and sets error to the reason.
    static std::unique_ptr<OutputFile> open(const std::string& path, std::string& error);
    // A pipe that nobody reads yet is refused at once (a window must not hang on it), unless the
    // program waits for its reader, as a command does: velisca-cli and velisca --report.
    static void waitForPipeReaders(bool wait);
    // Standard output, written directly. Call it before any file is opened: a standard output
    // that the program was started without is reported as such at the first write, and no file
    // opened later takes its place.
    static std::unique_ptr<OutputFile> standardOutput();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& stream() { return stream_; }
    const std::string& path() const { return path_; }
    // Whether a write has failed already (the reason comes with finish).
    bool failed() const;

    // Writes out what is left and gives the file its name; false with the reason on failure.
    bool finish(std::string& error);

private:
    class Buffer;
    OutputFile(std::string path, std::string writtenAs, int fd, bool owned);

    std::string path_;       // as the player named it
    std::string writtenAs_;  // the temporary file, or the target itself when written directly
    std::string target_;     // the file the name stands for once links are followed
    std::unique_ptr<Buffer> buffer_;
    std::ostream stream_;
    int slot_ = -1;  // where the temporary file is listed for the signal handlers
    bool finished_ = false;
};

// Writes text to path whole or not at all, through OutputFile; nothing on success, else the
// system's reason.
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view text);

// From now on Ctrl+C, SIGTERM and SIGHUP first remove the temporary files of the writes under
// way, then end the program as they would have. A signal that the program was told to ignore
// (nohup) stays ignored.
void removeTemporaryFilesOnSignals();

}  // namespace velisca::record
