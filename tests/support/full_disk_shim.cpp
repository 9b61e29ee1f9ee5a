// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that fills up, for the tests, loaded with LD_PRELOAD: while VELISCA_FULL_DISK_DIR names
// a folder, the files under it may grow by VELISCA_FULL_DISK_BYTES bytes in all (0 when unset);
// a write beyond that writes what still fits, as a real disk does, and the next one fails with
// ENOSPC. Writes over bytes a file already holds cost nothing; a file cut shorter gives its room
// back. Without the variable every write
// goes through untouched. Any user can run it, root or not, in any container.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The bytes the files grew by since the folder was named; a new folder starts a new disk.
std::atomic<long long> used{0};
char lastFolder[4096];

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Whether fd is a plain file under the folder of the full disk.
bool onTheFullDisk(int fd, struct stat& info)
{
    const char* folder = std::getenv("VELISCA_FULL_DISK_DIR");
    if (!folder || !*folder) return false;
    if (std::strncmp(folder, lastFolder, sizeof lastFolder) != 0) {
        std::strncpy(lastFolder, folder, sizeof lastFolder - 1);
        used = 0;
    }
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length < 0) return false;
    path[length] = '\0';
    const size_t prefix = std::strlen(folder);
    if (std::strncmp(path, folder, prefix) != 0 || (path[prefix] != '/' && path[prefix] != '\0')) return false;
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// How many of size bytes written at offset (-1: the current offset) still fit.
ssize_t room(int fd, off_t offset, size_t size)
{
    struct stat info {};
    if (!onTheFullDisk(fd, info)) return static_cast<ssize_t>(size);
    const off_t at = offset >= 0 ? offset : ::lseek(fd, 0, SEEK_CUR);
    const long long growth = static_cast<long long>(at) + static_cast<long long>(size) - info.st_size;
    if (growth <= 0) return static_cast<ssize_t>(size);
    const char* capacity = std::getenv("VELISCA_FULL_DISK_BYTES");
    const long long free = (capacity ? std::atoll(capacity) : 0) - used.load();
    const long long fits = growth <= free ? growth : (free > 0 ? free : 0);
    used += fits;
    return static_cast<ssize_t>(static_cast<long long>(size) - (growth - fits));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t fits = size == 0 ? 0 : room(fd, -1, size);
    if (size > 0 && fits <= 0) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, static_cast<size_t>(fits));
}

extern "C" ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    const ssize_t fits = size == 0 ? 0 : room(fd, offset, size);
    if (size > 0 && fits <= 0) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, static_cast<size_t>(fits), offset);
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    return pwrite64(fd, data, size, offset);
}

extern "C" ssize_t writev(int fd, const struct iovec* parts, int count)
{
    // One part at a time, each through write.
    ssize_t total = 0;
    for (int i = 0; i < count; ++i) {
        const ssize_t done = write(fd, parts[i].iov_base, parts[i].iov_len);
        if (done < 0) return total > 0 ? total : -1;
        total += done;
        if (static_cast<size_t>(done) < parts[i].iov_len) break;
    }
    return total;
}

extern "C" int ftruncate64(int fd, off_t length)
{
    static const auto real = next<int (*)(int, off_t)>("ftruncate64");
    struct stat info {};
    if (onTheFullDisk(fd, info) && length < info.st_size) used -= info.st_size - length;
    return real(fd, length);
}

extern "C" int ftruncate(int fd, off_t length) { return ftruncate64(fd, length); }
