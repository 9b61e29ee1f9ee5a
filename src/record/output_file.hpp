// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace velisca::cli {

// A file velisca-cli writes while the script plays (the day books' tables). A regular file is
// written under a temporary name beside it and takes its own name only once it is complete, so
// a run that fails leaves whatever stood there before; a device or a pipe is written directly.
// The first failure of the system is remembered with its reason.
class OutputFile {
public:
    // Opens path for writing; on failure returns null and sets error to the reason.
    static std::unique_ptr<OutputFile> open(const std::string& path, std::string& error);
    ~OutputFile();

    std::ostream& stream() { return stream_; }
    const std::string& path() const { return path_; }

    // Writes out what is left and gives the file its name; false with the reason on failure.
    bool finish(std::string& error);

private:
    class Buffer;
    OutputFile(std::string path, std::string writtenAs, int fd);

    std::string path_;
    std::string writtenAs_;
    std::unique_ptr<Buffer> buffer_;
    std::ostream stream_;
    bool finished_ = false;
};

}  // namespace velisca::cli
