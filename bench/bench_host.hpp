#pragma once

#include "model/host.hpp"

namespace velisca::bench {

// The model's host without any window: the main board's track lengths, nothing shown.
class BenchHost final : public Host {
public:
    void showMessage(std::string_view) override {}
    void processPendingMessages() override {}
    int trackLength(Track track) const override { return track == Track::shops ? 201 : track == Track::Ma ? 303 : 261; }
    void placeVehicle(Node, int) override {}
};

}  // namespace velisca::bench
