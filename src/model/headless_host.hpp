// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/host.hpp"

namespace velisca {

// A host without windows: its vehicles travel tracks as long as the main board's, it shows
// nothing, and it has no window messages to process. The command-line player, the tests and
// the benchmarks build on it and keep what they need.
class HeadlessHost : public Host {
public:
    void showMessage(std::string_view) override {}
    void processPendingMessages() override {}
    int trackLength(Track track) const override { return boardTrackLength(track); }
    void placeVehicle(Node, int) override {}
};

}  // namespace velisca
