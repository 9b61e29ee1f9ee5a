// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

// The tests of a full disk run with the shim of full_disk_shim.cpp loaded (VELISCA_FULL_DISK_SHIM
// names it): a test program started without it starts itself again with it, before anything else.
namespace velisca::test {

inline void runWithFullDiskShim(char** argv)
{
    const char* preloaded = std::getenv("LD_PRELOAD");
    if (preloaded && std::string(preloaded).find(VELISCA_FULL_DISK_SHIM) != std::string::npos) return;
    std::string preload = VELISCA_FULL_DISK_SHIM;
    if (preloaded && *preloaded) preload += std::string(":") + preloaded;
    ::setenv("LD_PRELOAD", preload.c_str(), 1);
    // The address sanitizer's run-time would otherwise insist on coming first.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
    ::execv("/proc/self/exe", argv);
}

// While it lives, the files under folder may grow by bytes in all; then writes fail with ENOSPC.
class FullDisk {
public:
    FullDisk(const std::string& folder, long long bytes)
    {
        ::setenv("VELISCA_FULL_DISK_BYTES", std::to_string(bytes).c_str(), 1);
        ::setenv("VELISCA_FULL_DISK_DIR", folder.c_str(), 1);
    }
    ~FullDisk()
    {
        ::unsetenv("VELISCA_FULL_DISK_DIR");
        ::unsetenv("VELISCA_FULL_DISK_BYTES");
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

}  // namespace velisca::test
