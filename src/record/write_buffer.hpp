// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

namespace velisca::record {

// The buffer of a standard output stream into a file being saved: what is written gathers in
// the buffer and goes out a buffer at a time through writeOut, which says whether it all went.
// A failed write makes the stream bad.
class WriteBuffer : public std::streambuf {
public:
    WriteBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

protected:
    // Writes every byte out; false when the system refused.
    virtual bool writeOut(const char* data, std::size_t size) = 0;

    // Writes out what the buffer holds and empties it.
    bool drain()
    {
        const auto size = static_cast<std::size_t>(pptr() - pbase());
        const bool written = size == 0 || writeOut(pbase(), size);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return written;
    }

    int_type overflow(int_type c) override
    {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    std::array<char, 1 << 16> buffer_{};
};

}  // namespace velisca::record
