#pragma once
// What the game hooks a players' room by, whichever carries it: the room's own server on the local
// network, or a broker for a hall or the internet. The game thread calls Push and TakeClaims once a
// frame or so; neither waits on the network.
#include <string>
#include <vector>

#include "platform/net/RoomClaims.h"
#include "platform/net/RoomQueue.h"

namespace eng {

class Room {
public:
    virtual ~Room() = default;
    // Hands an event to the room and returns at once. Indices must increase.
    virtual void Push(RoomEvent e) = 0;
    // The claims that came since the last call, checked as RoomClaims checks them.
    virtual std::vector<RoomClaim> TakeClaims() = 0;
    // The line printed for a script or a person: where phones find the room.
    virtual std::string Line() const = 0;

    // Copies the phone page in `pageDir` (its page files only) into `dir`, made when missing, for
    // any static web host; false, with the reason in *why, when a file cannot be read or written.
    static bool WritePage(const std::string& pageDir, const std::string& dir, std::string* why);
};

}  // namespace eng
