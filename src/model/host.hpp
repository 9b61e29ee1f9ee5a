#pragma once

#include <exception>
#include <string_view>

#include "model/nodes.hpp"

namespace velisca {

// The tracks along which the vehicles travel: one shared by the four shops, one for each
// warehouse.
enum class Track : std::uint8_t { shops, Ma, Mb };

constexpr Track trackOf(Node n)
{
    return n == Node::Ma ? Track::Ma : n == Node::Mb ? Track::Mb : Track::shops;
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
