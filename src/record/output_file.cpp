// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/output_file.hpp"

#include "record/file_identity.hpp"
#include "record/record_file.hpp"
#include "record/write_buffer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace velisca::record {

namespace {

std::string reasonOf(int error) { return std::strerror(error); }

bool waitingForReaders = false;

// The temporary files being written, for the signal handlers: plain pointers that a handler may
// read at any moment.
std::array<std::atomic<const char*>, 16> temporaryFiles{};

int listTemporary(const std::string& path)
{
    for (std::size_t i = 0; i < temporaryFiles.size(); ++i) {
        const char* empty = nullptr;
        if (temporaryFiles[i].compare_exchange_strong(empty, path.c_str())) return static_cast<int>(i);
    }
    return -1;  // written all the same, only not removed on a signal
}

void unlistTemporary(int slot)
{
    if (slot >= 0) temporaryFiles[static_cast<std::size_t>(slot)].store(nullptr);
}

extern "C" void removeTemporariesAndStop(int signal)
{
    for (auto& file : temporaryFiles)
        if (const char* path = file.load()) ::unlink(path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

// Writes to a file descriptor through a buffer, counts what it wrote and remembers the first
// error.
class OutputFile::Buffer final : public WriteBuffer {
public:
    Buffer(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~Buffer() override { closeFile(); }

    bool flushAll() { return drain() && error_ == 0; }
    int error() const { return error_; }
    void fail(int error)
    {
        if (error_ == 0) error_ = error;
    }
    int fd() const { return fd_; }
    unsigned long long written() const { return written_; }
    bool closeFile()
    {
        if (fd_ < 0 || !owned_) return true;
        const int result = ::close(fd_);
        if (result != 0) fail(errno);
        fd_ = -1;
        return result == 0;
    }

protected:
    bool writeOut(const char* p, std::size_t left) override
    {
        while (left > 0 && error_ == 0) {
            const ssize_t done = ::write(fd_, p, left);
            if (done < 0) {
                if (errno == EINTR) continue;
                fail(errno);
                break;
            }
            if (done == 0) {
                fail(EIO);
                break;
            }
            p += done;
            left -= static_cast<std::size_t>(done);
            written_ += static_cast<unsigned long long>(done);
        }
        return error_ == 0;
    }

private:
    int fd_;
    bool owned_;
    int error_ = 0;
    unsigned long long written_ = 0;
};

OutputFile::OutputFile(std::string path, std::string writtenAs, int fd, bool owned)
    : path_(std::move(path)),
      writtenAs_(std::move(writtenAs)),
      buffer_(std::make_unique<Buffer>(fd, owned)),
      stream_(buffer_.get())
{
}

OutputFile::~OutputFile()
{
    if (!finished_ && writtenAs_ != target_) {
        buffer_->closeFile();
        std::remove(writtenAs_.c_str());
    }
    unlistTemporary(slot_);
}

bool OutputFile::failed() const { return buffer_->error() != 0; }

void OutputFile::waitForPipeReaders(bool wait) { waitingForReaders = wait; }

std::unique_ptr<OutputFile> OutputFile::standardOutput()
{
    auto out = std::unique_ptr<OutputFile>(new OutputFile("<stdout>", "<stdout>", STDOUT_FILENO, false));
    out->target_ = out->writtenAs_;
    // A person watching the terminal sees each line as it is written.
    if (::isatty(STDOUT_FILENO)) out->stream_.setf(std::ios::unitbuf);
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0 && errno == EBADF) {
        out->buffer_->fail(EBADF);
        // Held by /dev/null, so that the next file opened does not become standard output.
        const int placeholder = ::open("/dev/null", O_WRONLY);
        if (placeholder >= 0 && placeholder != STDOUT_FILENO) {
            ::dup2(placeholder, STDOUT_FILENO);
            ::close(placeholder);
        }
    }
    return out;
}

std::unique_ptr<OutputFile> OutputFile::open(const std::string& path, std::string& error)
{
    int failure = 0;
    const std::optional<std::string> target = pathThroughLinks(path, failure);
    if (!target) {
        error = reasonOf(failure);
        return nullptr;
    }
    struct stat info {};
    const bool exists = ::stat(target->c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        error = reasonOf(EISDIR);
        return nullptr;
    }
    if (exists && isBeingRecorded({.device = info.st_dev, .node = info.st_ino, .regular = true})) {
        error = recordedHere;
        return nullptr;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        // A pipe that nobody reads is refused at once instead of holding a window here.
        const int fd = ::open(target->c_str(), O_WRONLY | O_CLOEXEC | (waitingForReaders ? 0 : O_NONBLOCK));
        if (fd < 0) {
            error = errno == ENXIO ? "nobody reads from the pipe" : reasonOf(errno);
            return nullptr;
        }
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        auto file = std::unique_ptr<OutputFile>(new OutputFile(path, *target, fd, true));
        file->target_ = *target;
        return file;
    }

    std::string temporary = folderOf(*target) + "/." + nameOf(*target).substr(0, 200) + ".velisca-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = reasonOf(errno);
        return nullptr;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (exists) {
        // The file keeps its owner where the system allows it, and its permissions.
        if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
            // Another user's file written by its group or by anyone: it becomes the writer's.
        }
        ::fchmod(fd, info.st_mode & 07777);
    } else {
        // mkstemp makes the file private; a new file gets the permissions of any new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    auto file = std::unique_ptr<OutputFile>(new OutputFile(path, temporary, fd, true));
    file->target_ = *target;
    file->slot_ = listTemporary(file->writtenAs_);
    return file;
}

bool OutputFile::finish(std::string& error)
{
    stream_.flush();
    bool written = buffer_->flushAll();
    const bool temporary = writtenAs_ != target_;
    if (written && temporary) {
        // What the disk holds is counted back, and on the disk before the file takes its name.
        struct stat info {};
        if (::fstat(buffer_->fd(), &info) != 0)
            buffer_->fail(errno);
        else if (static_cast<unsigned long long>(info.st_size) != buffer_->written())
            buffer_->fail(EIO);
        else if (::fsync(buffer_->fd()) != 0)
            buffer_->fail(errno);
        written = buffer_->error() == 0;
    }
    const bool closed = buffer_->closeFile();
    if (!written || !closed || buffer_->error() != 0) {
        error = reasonOf(buffer_->error() != 0 ? buffer_->error() : EIO);
        return false;
    }
    if (temporary) {
        if (std::rename(writtenAs_.c_str(), target_.c_str()) != 0) {
            error = reasonOf(errno);
            return false;
        }
        unlistTemporary(slot_);
        slot_ = -1;
        // The new name on the disk too.
        const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    finished_ = true;
    return true;
}

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view text)
{
    std::string error;
    const std::unique_ptr<OutputFile> file = OutputFile::open(path, error);
    if (!file) return error;
    file->stream().write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file->finish(error)) return error;
    return std::nullopt;
}

void removeTemporaryFilesOnSignals()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
        struct sigaction handler {};
        handler.sa_handler = removeTemporariesAndStop;
        sigemptyset(&handler.sa_mask);
        ::sigaction(signal, &handler, nullptr);
    }
}

}  // namespace velisca::record
