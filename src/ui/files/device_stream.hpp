// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <ostream>

#include "record/write_buffer.hpp"

namespace velisca::ui {

// A standard output stream into a Qt device (a file being saved): the model's writers write
// to it as to any stream. A failed write of the device sets the stream's bad bit.
class DeviceStreamBuffer final : public record::WriteBuffer {
public:
    explicit DeviceStreamBuffer(QIODevice& device) : device_(device) {}
    ~DeviceStreamBuffer() override { sync(); }

protected:
    bool writeOut(const char* data, std::size_t size) override
    {
        const auto bytes = static_cast<qint64>(size);
        return device_.write(data, bytes) == bytes;
    }

private:
    QIODevice& device_;
};

class DeviceStream final : public std::ostream {
public:
    explicit DeviceStream(QIODevice& device) : std::ostream(nullptr), buffer_(device) { rdbuf(&buffer_); }

private:
    DeviceStreamBuffer buffer_;
};

}  // namespace velisca::ui
