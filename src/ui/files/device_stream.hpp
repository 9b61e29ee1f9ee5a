// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <array>
#include <ostream>
#include <streambuf>

namespace velisca::ui {

// A standard output stream into a Qt device (a file being saved): the model's writers write
// to it as to any stream. A failed write of the device sets the stream's bad bit.
class DeviceStreamBuffer final : public std::streambuf {
public:
    explicit DeviceStreamBuffer(QIODevice& device) : device_(device)
    {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~DeviceStreamBuffer() override { sync(); }

protected:
    int_type overflow(int_type c) override
    {
        if (!flushBuffer()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flushBuffer() ? 0 : -1; }

private:
    bool flushBuffer()
    {
        const qint64 size = pptr() - pbase();
        if (size > 0 && device_.write(pbase(), size) != size) return false;
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return true;
    }

    QIODevice& device_;
    std::array<char, 1 << 16> buffer_;
};

class DeviceStream final : public std::ostream {
public:
    explicit DeviceStream(QIODevice& device) : std::ostream(nullptr), buffer_(device) { rdbuf(&buffer_); }

private:
    DeviceStreamBuffer buffer_;
};

}  // namespace velisca::ui
