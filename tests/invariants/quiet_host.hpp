#pragma once

#include <string>
#include <vector>

#include "model/host.hpp"

namespace velisca::test {

// A host without windows: it remembers the messages shown and nothing else.
class QuietHost final : public Host {
public:
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void processPendingMessages() override {}
    int trackLength(Track track) const override { return track == Track::shops ? 201 : track == Track::Ma ? 303 : 261; }
    void placeVehicle(Node, int) override {}

    std::vector<std::string> messages;
};

}  // namespace velisca::test
