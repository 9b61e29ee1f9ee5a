// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string_view>

#include "model/nodes.hpp"

namespace velisca {

// The tracks along which the vehicles travel: one shared by the four shops, one for each
// warehouse.
// (A scoped enumerator hides no other name: g++'s -Wshadow takes Track::shops for the table of the
// shops all the same.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class Track : std::uint8_t { shops, Ma, Mb };
#pragma GCC diagnostic pop

constexpr Track trackOf(Node n) { return n == Node::Ma ? Track::Ma : n == Node::Mb ? Track::Mb : Track::shops; }

// The length in pixels of each track of the main board: the board draws its tracks this long,
// and a host without windows measures its tracks so.
constexpr int boardTrackLength(Track track)
{
    switch (track) {
    case Track::shops: return 201;
    case Track::Ma: return 303;
    case Track::Mb: return 261;
    }
    return 0;
}
// Raised by a host's processPendingMessages when whoever shows the game is gone (the player
// closed the main window): the operation under way ends at once, and nothing more is shown.
class HostClosed final : public std::exception {
public:
    const char* what() const noexcept override { return "the game's window was closed"; }
};

// What the game needs from whoever shows it: a window, the command-line player, a test.
class Host {
public:
    virtual ~Host() = default;

    // A plain message box with OK ("Simulazione Terminata").
    virtual void showMessage(std::string_view text) = 0;
    // Lets the player's waiting input run between two days of automatic play. Raises HostClosed
    // when that input closed the game.
    virtual void processPendingMessages() = 0;
    // The length in pixels of a track, read from its shape at every placing.
    virtual int trackLength(Track track) const = 0;
    // Moves a node's vehicle and its four labels to offset pixels from home along its track.
    virtual void placeVehicle(Node node, int offset) = 0;
    // A day step has played its whole day.
    virtual void dayPlayed() {}
};

}  // namespace velisca
