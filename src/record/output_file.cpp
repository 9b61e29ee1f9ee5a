// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/output_file.hpp"

#include "record/write_buffer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velisca::cli {

// Writes to a file descriptor through a buffer and remembers the first error.
class OutputFile::Buffer final : public WriteBuffer {
public:
    explicit Buffer(int fd) : fd_(fd) {}
    ~Buffer() override { closeFile(); }

    bool flushAll() { return drain() && error_ == 0; }
    int error() const { return error_; }
    bool closeFile()
    {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        if (result != 0 && error_ == 0) error_ = errno;
        fd_ = -1;
        return result == 0;
    }

protected:
    bool writeOut(const char* p, std::size_t left) override
    {
        while (left > 0 && error_ == 0) {
            const ssize_t written = ::write(fd_, p, left);
            if (written < 0) {
                if (errno == EINTR) continue;
                error_ = errno;
                break;
            }
            p += written;
            left -= static_cast<std::size_t>(written);
        }
        return error_ == 0;
    }

private:
    int fd_;
    int error_ = 0;
};

OutputFile::OutputFile(std::string path, std::string writtenAs, int fd)
    : path_(std::move(path)),
      writtenAs_(std::move(writtenAs)),
      buffer_(std::make_unique<Buffer>(fd)),
      stream_(buffer_.get())
{
}

OutputFile::~OutputFile()
{
    if (!finished_ && writtenAs_ != path_) std::remove(writtenAs_.c_str());
}

std::unique_ptr<OutputFile> OutputFile::open(const std::string& path, std::string& error)
{
    struct stat info {};
    const bool special = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    if (special) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            error = std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<OutputFile>(new OutputFile(path, path, fd));
    }
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // mkstemp makes the file private; the table gets the permissions of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return std::unique_ptr<OutputFile>(new OutputFile(path, temporary, fd));
}

bool OutputFile::finish(std::string& error)
{
    stream_.flush();
    const bool flushed = buffer_->flushAll();
    const bool closed = buffer_->closeFile();
    if (!flushed || !closed || buffer_->error() != 0) {
        error = std::strerror(buffer_->error() != 0 ? buffer_->error() : EIO);
        return false;
    }
    if (writtenAs_ != path_ && std::rename(writtenAs_.c_str(), path_.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    finished_ = true;
    return true;
}

}  // namespace velisca::cli
