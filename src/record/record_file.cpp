// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "record/file_identity.hpp"
#include "record/output_file.hpp"

namespace velisca::record {

namespace {

std::string reasonOf(int error) { return std::strerror(error); }

// Writes all of bytes at offset; the first error, or 0.
int writeAt(int fd, std::string_view bytes, unsigned long long offset)
{
    while (!bytes.empty()) {
        const ssize_t done = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (done < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (done == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(done));
        offset += static_cast<unsigned long long>(done);
    }
    return 0;
}

// The whole of a file that is open.
bool readAll(int fd, std::string& text)
{
    char chunk[65536];
    for (unsigned long long at = 0;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        text.append(chunk, static_cast<std::size_t>(got));
        at += static_cast<unsigned long long>(got);
    }
}

// The files this program records into, as they stand on the disk.
std::vector<FileIdentity>& recordedFiles()
{
    static std::vector<FileIdentity> files;
    return files;
}

void forget(int fd)
{
    if (const auto identity = identityOfOpen(fd)) std::erase(recordedFiles(), *identity);
}

void remember(int fd)
{
    if (const auto identity = identityOfOpen(fd)) recordedFiles().push_back(*identity);
}

}  // namespace

bool isBeingRecorded(const FileIdentity& file)
{
    return std::find(recordedFiles().begin(), recordedFiles().end(), file) != recordedFiles().end();
}

RecordFile::~RecordFile()
{
    if (fd_ < 0) return;
    forget(fd_);
    ::close(fd_);  // and the lock goes with it
}

std::unique_ptr<RecordFile> RecordFile::open(const std::string& path, const std::string& text, std::string& error)
{
    int failure = 0;
    const std::optional<std::string> target = pathThroughLinks(path, failure);
    if (!target) {
        error = reasonOf(failure);
        return nullptr;
    }
    // The lock is taken on the file the name stands for at that moment: one that another game
    // has just put in its place is taken again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(target->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = reasonOf(errno);
            return nullptr;
        }
        auto file = std::unique_ptr<RecordFile>(new RecordFile(path, *target, fd));
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            error = errno == EWOULDBLOCK ? std::string(recordFileTaken) : reasonOf(errno);
            return nullptr;
        }
        const auto named = identityOf(*target);
        const auto locked = identityOfOpen(fd);
        if (!named || !locked || !(*named == *locked)) continue;
        if (!locked->regular) {
            error = "is not a plain file";
            return nullptr;
        }
        std::string earlier;
        if (!readAll(fd, earlier)) {
            error = reasonOf(errno);
            return nullptr;
        }
        if (!earlier.empty()) {
            if (const auto kept = writeWholeFile(path + "~", earlier)) {
                error = "the game already there cannot be kept as " + path + "~: " + *kept;
                return nullptr;
            }
        }
        if (!file->replace(text, error)) return nullptr;
        return file;
    }
    error = "the file keeps being replaced by another program";
    return nullptr;
}

bool RecordFile::append(std::string_view lines, std::string& error)
{
    RecordSeal seal = seal_;
    seal.add(lines);
    const std::string closing = seal.closingLine();
    std::string bytes;
    bytes.reserve(lines.size() + closing.size());
    bytes.append(lines).append(closing);
    // The old closing line goes first, so that a write cut short by a crash leaves no piece of
    // it behind the new lines: the file then reads as cut short, never as another game.
    int failure = ::ftruncate(fd_, static_cast<off_t>(end_)) != 0 ? errno : 0;
    if (failure == 0) failure = writeAt(fd_, bytes, end_);
    if (failure != 0) {
        // Back to the file as it was.
        if (::ftruncate(fd_, static_cast<off_t>(end_)) != 0 || writeAt(fd_, closing_, end_) != 0) {
            // Nothing more to try: the record then lacks its closing line, and reads as cut short.
        }
        error = reasonOf(failure);
        return false;
    }
    seal_ = seal;
    end_ += lines.size();
    closing_ = closing;
    return true;
}

bool RecordFile::replace(std::string_view text, std::string& error)
{
    RecordSeal seal;
    seal.add(text);
    const std::string closing = seal.closingLine();
    // A new file in the same folder, taken before it gets the name: the name never stands for a
    // file that another game could take.
    std::string temporary = folderOf(target_) + "/." + nameOf(target_).substr(0, 200) + ".velisca-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = reasonOf(errno);
        return false;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    struct stat info {};
    if (::fstat(fd_, &info) == 0) ::fchmod(fd, info.st_mode & 07777);
    int failure = ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? errno : 0;
    if (failure == 0) failure = writeAt(fd, text, 0);
    if (failure == 0) failure = writeAt(fd, closing, text.size());
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (failure == 0 && std::rename(temporary.c_str(), target_.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        error = reasonOf(failure);
        return false;
    }
    forget(fd_);
    ::close(fd_);
    fd_ = fd;
    remember(fd_);
    seal_ = seal;
    end_ = text.size();
    closing_ = closing;
    return true;
}

}  // namespace velisca::record
