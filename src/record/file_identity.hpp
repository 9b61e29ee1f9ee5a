// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace velisca::record {

// Which file a name stands for, whatever its spelling ("t.csv", "./t.csv", a link to it): the
// device and the node the system keeps it under.
struct FileIdentity {
    dev_t device = 0;
    ino_t node = 0;
    bool regular = false;  // a plain file, the kind a write replaces
    bool operator==(const FileIdentity& other) const { return device == other.device && node == other.node; }
};

// The file at path, links followed; nothing when there is none.
std::optional<FileIdentity> identityOf(const std::string& path);
// The file open as fd.
std::optional<FileIdentity> identityOfOpen(int fd);

// The file a name stands for once symbolic links are followed, whether it exists yet or not;
// nothing, with the system's error, for a loop of links or a link that cannot be read.
std::optional<std::string> pathThroughLinks(std::string path, int& error);

// The folder a path names a file in ("." for a bare name), and the file's own name.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

// Whether two names given for files to write or read stand for the same file: the same file on
// the disk, or, for files not there yet, the same place once "." and ".." and links are resolved.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace velisca::record
