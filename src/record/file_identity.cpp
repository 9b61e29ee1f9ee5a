// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/file_identity.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>

namespace velisca::record {

namespace {

// Decides whether names mean the same file by what the system holds, not by spelling. Paths and
// open descriptors go through this one conversion, so their identities can be compared. When
// either name has no identity, sameFile compares resolved paths instead.
FileIdentity identityOfStatus(const struct stat& status)
{
    return {.device = status.st_dev, .node = status.st_ino, .regular = S_ISREG(status.st_mode)};
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return identityOfStatus(status);
}

std::optional<FileIdentity> identityOfOpen(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    return identityOfStatus(status);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/t.csv" needs its own case, as the text before its slash is empty; "a/t.csv" gives "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> pathThroughLinks(std::string path, int& error)
{
    // Each turn follows one link; the bound ends a loop such as a to b to a, reported as ELOOP.
    for (int links = 0; links < 40; ++links) {
        struct stat info {};
        // A failed lstat also returns the path, since a link may name a file not yet created.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        // Some file systems report size 0 for a link, hence the 4096. readlink adds no terminator,
        // so the length it returns sets the final size.
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            error = errno;
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: d/l pointing to t.csv becomes
        // d/t.csv.
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    error = ELOOP;
    return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b)
{
    const auto first = identityOf(a);
    const auto second = identityOf(b);
    if (first && second) return *first == *second;
    std::error_code ignored;
    const auto placeOf = [&](const std::string& path) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
    };
    return placeOf(a) == placeOf(b);
}

}  // namespace velisca::record
