// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/headless_host.hpp"

namespace velisca::test {

// A host without windows: it remembers the messages shown and nothing else.
class QuietHost final : public HeadlessHost {
public:
    void showMessage(std::string_view text) override { messages.emplace_back(text); }

    std::vector<std::string> messages;
};

}  // namespace velisca::test
